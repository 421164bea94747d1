/*
 * Moves one float property of the parent along a straight line between two stored values. The
 * start value is either the stored one or, when firstFrame can read the property, the value found
 * there, which replaces the stored one for later runs too.
 */
#include "toolkit/animation/FloatAnimation.h"

#include "toolkit/animation/PropertyPath.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/core/ClassRegistry.h"

namespace tk {

TFloatAnimation::TFloatAnimation(TComponent* owner)
    : TAnimation(owner)
{
}

void TFloatAnimation::firstFrame()
{
    if (!startFromCurrent() || !parent())
        return;
    if (auto target = resolveFloat(*parent(), m_propertyName); target && target->access->getFloat)
        m_startValue = target->access->getFloat(*target->object);
}

void TFloatAnimation::processAnimation()
{
    if (!parent())
        return;
    // From 10 to 20, a fraction of 0.25 writes 12.5. interpolateFloat doesn't clamp, so a fraction
    // above 1 would go past StopValue.
    if (auto target = resolveFloat(*parent(), m_propertyName))
        target->access->setFloat(*target->object, interpolateFloat(m_startValue, m_stopValue, normalizedTime()));
}

void TFloatAnimation::registerClass()
{
    ClassBuilder<TFloatAnimation>("TFloatAnimation", u"TAnimation")
        .stringProp("PropertyName", &TFloatAnimation::propertyName, &TFloatAnimation::setPropertyName)
        .floatProp("StartValue", &TFloatAnimation::startValue, &TFloatAnimation::setStartValue)
        .floatProp("StopValue", &TFloatAnimation::stopValue, &TFloatAnimation::setStopValue);
}

} // namespace tk
