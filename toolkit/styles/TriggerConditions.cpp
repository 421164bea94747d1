/*
 * Splits trigger texts into conditions and tests them. namesTrigger and conditionsHold both walk
 * the text through forEachCondition, the first stopping at a match and the second at a failure,
 * while waitsForNoState compares the text as a whole.
 */
#include "toolkit/styles/TriggerConditions.h"

#include "toolkit/core/ClassRegistry.h"
#include "toolkit/core/Component.h"

namespace tk {

namespace {

// Both views point into the caller's text and must not outlive it.
struct Condition {
    QStringView property;
    QStringView value;
};

// Calls `visit` for each condition of the text; stops early when it returns false.
template <class Visit>
bool forEachCondition(QStringView conditions, Visit visit)
{
    for (QStringView part : conditions.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(u'=');
        // A part without an equals sign is all name and has an empty value.
        const Condition c{(equals < 0 ? part : part.left(equals)).trimmed(),
                          equals < 0 ? QStringView() : part.mid(equals + 1).trimmed()};
        if (c.property.isEmpty())
            continue;
        if (!visit(c))
            return false;
    }
    return true;
}

} // namespace

bool namesTrigger(QStringView conditions, QStringView trigger)
{
    if (trigger.isEmpty())
        return false;
    bool named = false;
    forEachCondition(conditions, [&](const Condition& c) {
        // Overwritten at each condition; stopping at the match keeps its result.
        named = c.property.compare(trigger, Qt::CaseInsensitive) == 0;
        return !named;
    });
    return named;
}

bool conditionsHold(const TComponent& control, QStringView conditions)
{
    const ClassInfo* info = control.classInfo();
    // A text without conditions holds, since nothing in it can fail.
    return forEachCondition(conditions, [&](const Condition& c) {
        const PropertyAccess* access = info ? info->findProperty(c.property) : nullptr;
        if (!access || !access->getText)
            return true;
        return access->getText(control).compare(c.value, Qt::CaseInsensitive) == 0;
    });
}

bool waitsForNoState(QStringView conditions)
{
    QString c = conditions.toString();
    c.remove(QLatin1Char(' '));
    return c.isEmpty() || c.compare(u"IsVisible=true", Qt::CaseInsensitive) == 0;
}

} // namespace tk
