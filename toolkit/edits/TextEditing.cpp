/*
 * Implements the selection as two offsets, a fixed anchor and a moving caret, whose order does not
 * matter to readers of the selection. Every removal or insertion is passed to the field's
 * typeOverSelection(), so this code never alters the text itself. Key handling ends in the same
 * clipboard and selection methods that callers can use directly.
 */
#include "toolkit/edits/TextEditing.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace tk {

void TextEditing::copyToClipboard() const
{
    if (selectionLength() > 0)
        QGuiApplication::clipboard()->setText(selectedText());
}

void TextEditing::cutToClipboard()
{
    // Copying comes first because the selected text is gone after the removal; a read-only field
    // still gets the copy.
    copyToClipboard();
    if (!editingReadOnly() && selectionLength() > 0)
        typeOverSelection(QString());
}

void TextEditing::pasteFromClipboard()
{
    const QString pasted = QGuiApplication::clipboard()->text();
    if (!pasted.isEmpty() || m_rules.emptyPasteRemovesSelection)
        typeOverSelection(pasted);
}

void TextEditing::select(qsizetype start, qsizetype length)
{
    const qsizetype textLength = editedText().size();
    m_anchor = std::clamp<qsizetype>(start, 0, textLength);
    // For select(-2, 5) in a text of ten characters, the caret lands at 5 when counted from the
    // clamped start, otherwise at 3.
    m_caret = std::clamp<qsizetype>((m_rules.selectFromClampedStart ? m_anchor : start) + length, 0, textLength);
    selectionPlaced();
}

void TextEditing::placeCaret(qsizetype position, bool extendSelection)
{
    m_caret = std::clamp<qsizetype>(position, 0, editedText().size());
    if (!extendSelection)
        m_anchor = m_caret;
}

std::optional<bool> TextEditing::runEditingShortcut(int key, Qt::KeyboardModifiers modifiers)
{
    // Ctrl is tested before Shift, so Ctrl+Shift+Delete is refused here and never reaches the cut
    // below.
    if (modifiers.testFlag(Qt::ControlModifier)) {
        switch (key) {
        case Qt::Key_A:
            selectAll();
            return true;
        case Qt::Key_Insert:
            if (!m_rules.insertKeyShortcuts)
                return false;
            [[fallthrough]];
        case Qt::Key_C:
            copyToClipboard();
            return true;
        case Qt::Key_X:
            cutToClipboard();
            return true;
        case Qt::Key_V:
            pasteFromClipboard();
            return true;
        default:
            return false;
        }
    }
    if (m_rules.insertKeyShortcuts && modifiers.testFlag(Qt::ShiftModifier)) {
        if (key == Qt::Key_Delete) {
            cutToClipboard();
            return true;
        }
        if (key == Qt::Key_Insert) {
            pasteFromClipboard();
            return true;
        }
    }
    return std::nullopt;
}

void TextEditing::deleteCharacter(int key)
{
    if (editingReadOnly())
        return;
    // With nothing selected, the neighbouring character is selected first and then removed like
    // any selection. At the text's edge the anchor stays on the caret and nothing happens.
    if (selectionLength() == 0)
        m_anchor = key == Qt::Key_Backspace ? previousCharacter(m_caret) : nextCharacter(m_caret);
    if (selectionLength() > 0)
        typeOverSelection(QString());
}

qsizetype TextEditing::previousCharacter(qsizetype position) const
{
    if (position <= 0)
        return 0;
    const QString& t = editedText();
    // Both halves are checked, so a lone surrogate still counts as one step.
    if (m_rules.surrogatePairIsOneCharacter && position >= 2 && t.at(position - 1).isLowSurrogate()
        && t.at(position - 2).isHighSurrogate())
        return position - 2;
    return position - 1;
}

qsizetype TextEditing::nextCharacter(qsizetype position) const
{
    const QString& t = editedText();
    if (position >= t.size())
        return t.size();
    if (m_rules.surrogatePairIsOneCharacter && position + 1 < t.size() && t.at(position).isHighSurrogate()
        && t.at(position + 1).isLowSurrogate())
        return position + 2;
    return position + 1;
}

} // namespace tk
