#pragma once

#include "toolkit/controls/TextControl.h"

namespace tk {

// A push button. The window clicks it when the left button is pressed and released over it;
// Enter or Space click it while it has the focus. Its look follows IsPressed and IsMouseOver.
class TButton : public TTextControl {
public:
    explicit TButton(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TButton"); }
    static void registerClass();

    // A button that stays pressed toggles IsPressed at each click instead of following the mouse.
    [[nodiscard]] bool staysPressed() const { return m_staysPressed; }
    void setStaysPressed(bool stays) { m_staysPressed = stays; }
    // Sets the pressed state directly (used by buttons that stay pressed).
    void setIsPressed(bool pressed) { setPressed(pressed); }
    [[nodiscard]] bool isPressedState() const { return isPressed(); }
    // The result a dialog would close with; kept for definitions, no dialog here reads it.
    [[nodiscard]] int modalResult() const { return m_modalResult; }
    void setModalResult(int result) { m_modalResult = result; }

    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local) override;
    bool keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers) override;
    void click() override;

private:
    bool m_staysPressed = false;
    int m_modalResult = 0;
};

} // namespace tk
