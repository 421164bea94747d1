/*
 * Moves a float property of the parent through its keys, looking up both the property and the
 * enclosing pair of keys again at each step.
 */
#include "toolkit/animation/FloatKeyAnimation.h"

#include "toolkit/animation/PropertyPath.h"
#include "toolkit/core/ClassRegistry.h"

namespace tk {

TFloatKeyAnimation::TFloatKeyAnimation(TComponent* owner)
    : TAnimation(owner)
{
}

void TFloatKeyAnimation::firstFrame()
{
    if (!startFromCurrent() || !parent() || m_keys.empty())
        return;
    // The value read replaces the one in the key list itself, while the key's time stays as it
    // was.
    if (auto target = resolveFloat(*parent(), m_propertyName); target && target->access->getFloat)
        m_keys.front().value = target->access->getFloat(*target->object);
}

void TFloatKeyAnimation::processAnimation()
{
    if (!parent())
        return;
    auto target = resolveFloat(*parent(), m_propertyName);
    if (!target)
        return;
    // Where two segments meet, the earlier one is found first: with keys at 0, 0.5 and 1, time 0.5
    // gives the first pair with between = 1, hence the middle key's value.
    if (auto segment = enclosingKeys(m_keys, normalizedTime())) {
        const auto& [values, between] = *segment;
        target->access->setFloat(*target->object, interpolateFloat(values.first, values.second, between));
    }
}

} // namespace tk
