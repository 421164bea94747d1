/*
 * Turns an animation's path into an object and its registered property. A shared helper climbs to
 * the object and finds the property; the two public functions then accept it only if it has a
 * setter of their kind.
 */
#include "toolkit/animation/PropertyPath.h"

#include "toolkit/core/ClassRegistry.h"
#include "toolkit/core/TreeObject.h"

namespace tk {

namespace {

std::optional<PropertyTarget> resolve(TTreeObject& from, QStringView path)
{
    static constexpr QStringView parentStep = u"Parent.";
    TTreeObject* object = &from;
    path = path.trimmed();
    // "Parent.Parent.Fill.Color" climbs two objects and leaves "Fill.Color", which is looked up as
    // one name, dot included.
    while (path.startsWith(parentStep, Qt::CaseInsensitive)) {
        object = object->parent();
        if (!object)
            return std::nullopt;
        path = path.mid(parentStep.size());
    }
    if (path.isEmpty())
        return std::nullopt;
    const ClassInfo* info = object->classInfo();
    const PropertyAccess* access = info ? info->findProperty(path) : nullptr;
    if (!access)
        return std::nullopt;
    return PropertyTarget{object, access};
}

} // namespace

std::optional<PropertyTarget> resolveFloat(TTreeObject& from, QStringView path)
{
    auto target = resolve(from, path);
    // Only the setter is required; a caller that wants to read must test the getter itself.
    if (!target || !target->access->setFloat)
        return std::nullopt;
    return target;
}

std::optional<PropertyTarget> resolveColor(TTreeObject& from, QStringView path)
{
    auto target = resolve(from, path);
    if (!target || !target->access->setColor)
        return std::nullopt;
    return target;
}

} // namespace tk
