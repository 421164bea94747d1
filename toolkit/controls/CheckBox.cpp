#include "toolkit/controls/CheckBox.h"

#include "toolkit/core/ClassBuilder.h"

namespace tk {

TCheckBox::TCheckBox(TComponent* owner)
    : TTextControl(owner)
{
    setCanFocus(true);
}

void TCheckBox::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    // While a definition is applied the handler may not be bound yet and the look not taken:
    // the stored state is only kept, and the look shows it when it is taken.
    if (isLoading())
        return;
    applyTriggers(u"IsChecked");
    repaint();
    if (m_onChange)
        m_onChange(this);
}

void TCheckBox::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, PointF)
{
    // The press toggles the box and is not kept as a pressed state. A pressed state would raise
    // "IsPressed" again at the release, and any raised trigger stops every running triggered
    // animation of the look: the check mark would jump to full colour instead of fading in.
    if (button == Qt::LeftButton)
        setChecked(!m_checked);
}

bool TCheckBox::keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        setChecked(!m_checked);
        return true;
    }
    return TTextControl::keyDown(key, text, modifiers);
}

void TCheckBox::applyStyle()
{
    TTextControl::applyStyle();
    // A new look starts unchecked; a checked box shows its mark at once.
    if (m_checked)
        applyTriggers(u"IsChecked");
}

void TCheckBox::registerClass()
{
    ClassBuilder<TCheckBox>("TCheckBox", u"TTextControl")
        .styled()
        // Loadable, and readable as the state that trigger conditions ("IsChecked=true") test.
        .boolProp("IsChecked", &TCheckBox::isChecked, &TCheckBox::setChecked)
        .eventProp("OnChange", &TCheckBox::setOnChange);
}

} // namespace tk
