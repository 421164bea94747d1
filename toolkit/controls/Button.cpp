/*
 * Turns mouse and key input into clicks, with two ways of treating the pressed state. An ordinary
 * button leaves that state to the inherited mouse handlers. One that stays pressed bypasses them
 * and flips it in click(), which Enter and Space also call.
 */
#include "toolkit/controls/Button.h"

#include "toolkit/core/ClassBuilder.h"

namespace tk {

TButton::TButton(TComponent* owner)
    : TTextControl(owner)
{
    setCanFocus(true);
    setTextAlign(TTextAlign::Center);
}

void TButton::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local)
{
    if (!m_staysPressed)
        TTextControl::mouseDown(button, modifiers, local);
}

void TButton::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local)
{
    // Skipped together with the press, so the inherited handlers never see half of a press and
    // release pair while the mode is unchanged.
    if (!m_staysPressed)
        TTextControl::mouseUp(button, modifiers, local);
}

bool TButton::keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        click();
        return true;
    }
    return TTextControl::keyDown(key, text, modifiers);
}

void TButton::click()
{
    // The flip comes before the inherited click, so whatever that call runs already reads the new
    // state: a button that was up reports pressed.
    if (m_staysPressed)
        setPressed(!isPressed());
    TTextControl::click();
}

void TButton::registerClass()
{
    ClassBuilder<TButton>("TButton", u"TTextControl")
        .styled()
        .boolProp("StaysPressed", &TButton::staysPressed, &TButton::setStaysPressed)
        .boolProp("IsPressed", &TButton::isPressedState, &TButton::setIsPressed)
        .custom("ModalResult", [](TButton& b, const ObjectValue& v, const LoadContext&) {
            b.setModalResult(value::toEnum<int>(v, {{"mrNone", 0}, {"mrOk", 1}, {"mrCancel", 2}, {"mrAbort", 3},
                                                      {"mrRetry", 4}, {"mrIgnore", 5}, {"mrYes", 6}, {"mrNo", 7},
                                                      {"mrClose", 8}, {"mrAll", 12}, {"mrNoToAll", 13},
                                                      {"mrYesToAll", 14}}));
        });
}

} // namespace tk
