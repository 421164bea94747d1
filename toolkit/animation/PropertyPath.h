#pragma once

#include <QStringView>

#include <optional>

namespace tk {

class TComponent;
class TTreeObject;
struct PropertyAccess;

// The object and the registered property a dotted path names.
struct PropertyTarget {
    TComponent* object = nullptr;
    const PropertyAccess* access = nullptr;
};

// Resolves a property path of an animation, starting at the object that holds the animation:
// "Position.X" names a property of that object (without regard to case, so "Position.x" too),
// and each leading "Parent." goes one object further up ("Parent.Opacity"). Gives nothing when
// an object on the way is missing or the property cannot be written as a float.
[[nodiscard]] std::optional<PropertyTarget> resolveFloat(TTreeObject& from, QStringView path);
// The same for colour properties ("Fill.Color").
[[nodiscard]] std::optional<PropertyTarget> resolveColor(TTreeObject& from, QStringView path);

} // namespace tk
