#pragma once

#include "toolkit/animation/Interpolation.h"
#include "toolkit/animation/KeyAnimation.h"

namespace tk {

// How a key animation reaches and moves a float property: linearly between neighbouring keys.
struct FloatKeys {
    static std::optional<PropertyTarget> resolve(TTreeObject& from, QStringView path) { return resolveFloat(from, path); }
    static bool canRead(const PropertyAccess& a) { return static_cast<bool>(a.getFloat); }
    static float read(const PropertyAccess& a, const TComponent& c) { return a.getFloat(c); }
    static void write(const PropertyAccess& a, TComponent& c, float v) { a.setFloat(c, v); }
    static float between(float from, float to, double t) { return interpolateFloat(from, to, t); }
};

// Drives a float property of its parent through a list of keys (time fraction and value),
// linearly between neighbouring keys. Outside the keys' times nothing is written.
class TFloatKeyAnimation : public TKeyAnimation<float, FloatKeys> {
public:
    using TKeyAnimation::TKeyAnimation;

    [[nodiscard]] QString className() const override { return QStringLiteral("TFloatKeyAnimation"); }
    static void registerClass();
};

} // namespace tk
