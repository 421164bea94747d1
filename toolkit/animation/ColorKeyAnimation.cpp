/*
 * Moves a colour property of the parent through its keys: firstFrame may overwrite the first key's
 * colour, and processAnimation mixes the two keys around the current time.
 */
#include "toolkit/animation/ColorKeyAnimation.h"

#include "toolkit/animation/PropertyPath.h"
#include "toolkit/core/ClassRegistry.h"

namespace tk {

TColorKeyAnimation::TColorKeyAnimation(TComponent* owner)
    : TAnimation(owner)
{
}

void TColorKeyAnimation::firstFrame()
{
    // The test for an empty list protects front() below, which needs at least one key.
    if (!startFromCurrent() || !parent() || m_keys.empty())
        return;
    if (auto target = resolveColor(*parent(), m_propertyName); target && target->access->getColor)
        m_keys.front().value = target->access->getColor(*target->object);
}

void TColorKeyAnimation::processAnimation()
{
    if (!parent())
        return;
    auto target = resolveColor(*parent(), m_propertyName);
    if (!target)
        return;
    // With keys at 0.25 and 0.75, a time of 0.375 gives between = 0.125 / 0.5 = 0.25.
    if (auto segment = enclosingKeys(m_keys, normalizedTime())) {
        const auto& [values, between] = *segment;
        target->access->setColor(*target->object, interpolateColor(values.first, values.second, between));
    }
}

} // namespace tk
