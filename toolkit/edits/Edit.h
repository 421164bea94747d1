#pragma once

#include "toolkit/controls/StyledControl.h"
#include "toolkit/edits/TextEditing.h"
#include "toolkit/graphics/AlphaColor.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/shapes/Text.h"

#include <functional>

namespace tk {

// A validation hook: called with the text about to be confirmed, which it may change.
using TValidateTextEvent = std::function<void(TComponent* sender, QString& text)>;

// A one-line text field: caret, selection by mouse and Shift+arrows, typing, clipboard. It paints
// inside its look's part "content" with the "foreground" brush's colour, selected text on the
// "selection" brush's colour. Typed text is confirmed by Enter or by leaving the field; only a
// confirm that changes the text raises OnChange, while OnChangeTracking follows every edit.
class TEdit : public TStyledControl, public TextEditing {
public:
    explicit TEdit(TComponent* owner = nullptr);
    ~TEdit() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TEdit"); }
    static void registerClass();

    [[nodiscard]] QString text() const { return m_text; }
    // Sets the text as confirmed, without raising OnChange; the caret goes to its end.
    void setText(const QString& text);
    [[nodiscard]] bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // The only characters typing and pasting may bring in; empty lets every character in.
    [[nodiscard]] QString filterChar() const { return m_filterChar; }
    void setFilterChar(const QString& characters) { m_filterChar = characters; }
    // Enter confirms and also takes the focus away from the field.
    [[nodiscard]] bool killFocusByReturn() const { return m_killFocusByReturn; }
    void setKillFocusByReturn(bool kill) { m_killFocusByReturn = kill; }
    [[nodiscard]] const TFont& font() const { return m_font; }
    void setFont(const TFont& font);
    [[nodiscard]] TTextAlign textAlign() const { return m_textAlign; }
    void setTextAlign(TTextAlign align);

    void setOnChange(TNotifyEvent handler) { m_onChange = std::move(handler); }
    void setOnChangeTracking(TNotifyEvent handler) { m_onChangeTracking = std::move(handler); }
    void setOnValidate(TValidateTextEvent handler) { m_onValidate = std::move(handler); }

    [[nodiscard]] int caretPosition() const { return int(m_caret); }
    void setCaretPosition(int position);
    [[nodiscard]] int selectionStart() const { return int(TextEditing::selectionStart()); }
    [[nodiscard]] int selectionLength() const { return int(TextEditing::selectionLength()); }
    // Replaces the selection with text as typed: filtered, and not at all when read-only.
    void insertText(const QString& text);

    // Confirms the typed text as Enter and leaving the field do.
    void confirm();

    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local) override;
    void mouseMove(Qt::KeyboardModifiers modifiers, PointF local) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local) override;
    bool keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers) override;
    void focusChanged(bool focused) override;

protected:
    // What a confirm does: the validation hook, then OnChange when the text differs from the
    // text confirmed last. A spin box reads its number here instead.
    virtual void confirmText();
    // Sets the text as confirmed without any event (for derived fields showing their value).
    void showText(const QString& text);
    void raiseChange();
    [[nodiscard]] bool accepts(QChar c) const;
    [[nodiscard]] const QString& editedText() const override { return m_text; }
    [[nodiscard]] bool editingReadOnly() const override { return m_readOnly; }
    void typeOverSelection(const QString& text) override { insertText(text); }
    void selectionPlaced() override;
    void applyStyle() override;
    void freeStyle() override;
    void paintOver(QPainter& painter) override;

private:
    [[nodiscard]] RectF textRect() const;
    [[nodiscard]] float textLeft() const;
    [[nodiscard]] int positionAt(float x) const;
    void moveCaret(qsizetype position, bool extendSelection);
    void keepCaretVisible();

    QString m_text;
    QString m_confirmedText;
    QString m_filterChar;
    TFont m_font;
    TTextAlign m_textAlign = TTextAlign::Leading;
    bool m_readOnly = false;
    bool m_killFocusByReturn = false;
    bool m_selecting = false;
    float m_scroll = 0.0f;
    TNotifyEvent m_onChange;
    TNotifyEvent m_onChangeTracking;
    TValidateTextEvent m_onValidate;
    TControl* m_content = nullptr;
    AlphaColor m_foreground = claBlack;
    AlphaColor m_selectionColor = 0x703399FFU;
};

} // namespace tk
