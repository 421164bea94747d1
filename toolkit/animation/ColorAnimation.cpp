/*
 * Moves one colour property of the parent between two stored colours. Both overrides look the
 * property up again by its path, so a changed path or parent counts from the next call; firstFrame
 * may overwrite the start colour that processAnimation then mixes with the stop colour.
 */
#include "toolkit/animation/ColorAnimation.h"

#include "toolkit/animation/PropertyPath.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/core/ClassRegistry.h"

namespace tk {

TColorAnimation::TColorAnimation(TComponent* owner)
    : TAnimation(owner)
{
}

void TColorAnimation::firstFrame()
{
    if (!startFromCurrent() || !parent())
        return;
    // resolveColor only makes sure of a setter, so the getter is tested here; without one the
    // stored StartValue stays in use.
    if (auto target = resolveColor(*parent(), m_propertyName); target && target->access->getColor)
        m_startValue = target->access->getColor(*target->object);
}

void TColorAnimation::processAnimation()
{
    if (!parent())
        return;
    if (auto target = resolveColor(*parent(), m_propertyName))
        target->access->setColor(*target->object, interpolateColor(m_startValue, m_stopValue, normalizedTime()));
}

void TColorAnimation::registerClass()
{
    ClassBuilder<TColorAnimation>("TColorAnimation", u"TAnimation")
        .stringProp("PropertyName", &TColorAnimation::propertyName, &TColorAnimation::setPropertyName)
        .colorProp("StartValue", &TColorAnimation::startValue, &TColorAnimation::setStartValue)
        .colorProp("StopValue", &TColorAnimation::stopValue, &TColorAnimation::setStopValue);
}

} // namespace tk
