/*
 * Animates a rectangle property as four separate float properties, since each side is resolved and
 * written by its own path. One table of sides serves the start, each step and the registration, so
 * path suffixes and rectangle members stay matched in all three.
 */
#include "toolkit/animation/RectAnimation.h"

#include "toolkit/animation/PropertyPath.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/core/ClassRegistry.h"

namespace tk {

namespace {

// Ties a path suffix, dot included, to the RectF member it stands for.
struct Side {
    const char* name;
    float RectF::*member;
};

constexpr Side kSides[] = {
    {".Left", &RectF::left}, {".Top", &RectF::top}, {".Right", &RectF::right}, {".Bottom", &RectF::bottom}};

} // namespace

TRectAnimation::TRectAnimation(TComponent* owner)
    : TAnimation(owner)
{
}

void TRectAnimation::firstFrame()
{
    if (!startFromCurrent() || !parent())
        return;
    // Sides are read one by one: a side that can't be resolved or read keeps its stored start
    // value while the others take the current ones.
    for (const Side& side : kSides) {
        auto target = resolveFloat(*parent(), m_propertyName + QLatin1String(side.name));
        if (target && target->access->getFloat)
            m_startValue.*side.member = target->access->getFloat(*target->object);
    }
}

void TRectAnimation::processAnimation()
{
    if (!parent())
        return;
    // Taken once, so that all four sides move by the same fraction.
    const double t = normalizedTime();
    for (const Side& side : kSides) {
        // "Margins" becomes "Margins.Left" and so on. With Left going from 0 to 8, a fraction of
        // 0.25 writes 2; a side that doesn't resolve is skipped.
        if (auto target = resolveFloat(*parent(), m_propertyName + QLatin1String(side.name))) {
            target->access->setFloat(*target->object,
                                     interpolateFloat(m_startValue.*side.member, m_stopValue.*side.member, t));
        }
    }
}

namespace {

// StartValue.Left, StopValue.Bottom and the like, each one side of a rectangle value.
void rectSides(ClassBuilder<TRectAnimation>& b, const QString& prefix, const RectF& (TRectAnimation::*get)() const,
               void (TRectAnimation::*set)(const RectF&))
{
    for (const auto& [side, member] : kSides) {
        b.floatPath(
            prefix + QLatin1String(side),
            [get, member = member](const TRectAnimation& a) { return (a.*get)().*member; },
            [get, set, member = member](TRectAnimation& a, float f) {
                // The setter takes a whole rectangle, so the current one is copied, changed in one
                // side and stored back. Setting Top to 5 where left, top, right and bottom are 1,
                // 2, 3, 4 gives 1, 5, 3, 4.
                RectF r = (a.*get)();
                r.*member = f;
                (a.*set)(r);
            });
    }
}

} // namespace

void TRectAnimation::registerClass()
{
    ClassBuilder<TRectAnimation> b("TRectAnimation", u"TAnimation");
    b.stringProp("PropertyName", &TRectAnimation::propertyName, &TRectAnimation::setPropertyName);
    rectSides(b, QStringLiteral("StartValue"), &TRectAnimation::startValue, &TRectAnimation::setStartValue);
    rectSides(b, QStringLiteral("StopValue"), &TRectAnimation::stopValue, &TRectAnimation::setStopValue);
}

} // namespace tk
