#pragma once

#include <QString>
#include <Qt>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace tk {

// Where the one-line edit and the memo part ways; everything else about the caret, the
// selection and the clipboard they share through TextEditing.
struct TextEditingRules {
    // Ctrl+Insert copies, Shift+Delete cuts and Shift+Insert pastes, besides Ctrl+C, X and V.
    bool insertKeyShortcuts = false;
    // Pasting an empty clipboard removes the selection, as typing nothing over it would; when
    // false an empty clipboard leaves the field as it was.
    bool emptyPasteRemovesSelection = false;
    // select() clamps the start into the text first and counts the length from there, so a
    // negative start selects `length` characters from the start; when false both ends are
    // clamped on their own (start + length).
    bool selectFromClampedStart = false;
    // The caret steps over a surrogate pair, and Backspace and Delete remove it, as one
    // character; when false by code units.
    bool surrogatePairIsOneCharacter = false;
};

// The caret, the selection and the editing commands of a text field: selecting, moving the
// caret, deleting by Backspace and Delete, and the clipboard shortcuts. The field gives its text,
// its read-only state and how it types text over the selection.
class TextEditing {
public:
    [[nodiscard]] qsizetype selectionStart() const { return std::min(m_caret, m_anchor); }
    [[nodiscard]] qsizetype selectionLength() const { return std::abs(m_caret - m_anchor); }
    [[nodiscard]] QString selectedText() const { return editedText().mid(selectionStart(), selectionLength()); }
    // Selects `length` characters from `start`; the caret ends at the selection's end.
    void select(qsizetype start, qsizetype length);
    void selectAll() { select(0, editedText().size()); }

    void copyToClipboard() const;
    void cutToClipboard();
    void pasteFromClipboard();

protected:
    explicit TextEditing(TextEditingRules rules)
        : m_rules(rules)
    {
    }
    ~TextEditing() = default;
    TextEditing(const TextEditing&) = delete;
    TextEditing& operator=(const TextEditing&) = delete;

    [[nodiscard]] virtual const QString& editedText() const = 0;
    [[nodiscard]] virtual bool editingReadOnly() const = 0;
    // Replaces the selection with text as typed (the field's own filtering and events).
    virtual void typeOverSelection(const QString& text) = 0;
    // Called after select(): the field shows the caret and repaints.
    virtual void selectionPlaced() = 0;

    // Puts the caret at `position` (inside the text); the anchor follows unless extending.
    void placeCaret(qsizetype position, bool extendSelection);
    // Runs Ctrl+A and the clipboard shortcuts: the key's answer, or nothing when the key is
    // none of them. Any other Ctrl key is refused (false).
    [[nodiscard]] std::optional<bool> runEditingShortcut(int key, Qt::KeyboardModifiers modifiers);
    // Backspace or Delete: removes the selection, or else the character before or after the
    // caret. Read-only fields swallow the key.
    void deleteCharacter(int key);
    [[nodiscard]] qsizetype previousCharacter(qsizetype position) const;
    [[nodiscard]] qsizetype nextCharacter(qsizetype position) const;

    qsizetype m_caret = 0;
    qsizetype m_anchor = 0;

private:
    TextEditingRules m_rules;
};

} // namespace tk
