/*
 * Base for effects that hang below a control: it holds the on/off state and turns changes into
 * repaints of the parent control. Trigger changes arrive through followTrigger() and end in
 * setEnabled(), which repaints only on a real change.
 */
#include "toolkit/effects/Effect.h"

#include "toolkit/visual/Control.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/styles/TriggerConditions.h"

namespace tk {

TEffect::TEffect(TComponent* owner)
    : TTreeObject(owner)
{
}

TControl* TEffect::parentControl() const
{
    // Gives nullptr when the parent is no control; effectChanged() then does nothing.
    return dynamic_cast<TControl*>(parent());
}

void TEffect::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    effectChanged();
}

void TEffect::followTrigger(const TControl& control, QStringView trigger)
{
    if (namesTrigger(m_trigger, trigger))
        setEnabled(conditionsHold(control, m_trigger));
}

void TEffect::effectChanged()
{
    // The control's repaint covers the reach of every effect it carries.
    if (TControl* c = parentControl())
        c->repaint();
}

// Empty defaults, so a derived effect overrides only the layer it paints.
void TEffect::paintBehind(QPainter&, const TControl&) {}

void TEffect::paintOver(QPainter&, const TControl&) {}

void TEffect::registerClass()
{
    ClassBuilder<TEffect>("TEffect", u"TTreeObject")
        .stringProp("Trigger", &TEffect::trigger, &TEffect::setTrigger)
        .boolProp("Enabled", &TEffect::isEnabled, &TEffect::setEnabled);
}

} // namespace tk
