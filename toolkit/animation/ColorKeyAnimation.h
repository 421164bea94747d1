#pragma once

#include "toolkit/animation/Interpolation.h"
#include "toolkit/animation/KeyAnimation.h"
#include "toolkit/graphics/AlphaColor.h"

namespace tk {

// How a key animation reaches and moves a colour property: each channel on its own between
// neighbouring keys, fractions cut off.
struct ColorKeys {
    static std::optional<PropertyTarget> resolve(TTreeObject& from, QStringView path) { return resolveColor(from, path); }
    static bool canRead(const PropertyAccess& a) { return static_cast<bool>(a.getColor); }
    static AlphaColor read(const PropertyAccess& a, const TComponent& c) { return a.getColor(c); }
    static void write(const PropertyAccess& a, TComponent& c, AlphaColor v) { a.setColor(c, v); }
    static AlphaColor between(AlphaColor from, AlphaColor to, double t) { return interpolateColor(from, to, t); }
};

// Drives a colour property of its parent through a list of keys (time fraction and colour),
// each channel moving on its own between neighbouring keys, fractions cut off.
class TColorKeyAnimation : public TKeyAnimation<AlphaColor, ColorKeys> {
public:
    using TKeyAnimation::TKeyAnimation;

    [[nodiscard]] QString className() const override { return QStringLiteral("TColorKeyAnimation"); }
    static void registerClass();
};

} // namespace tk
