#pragma once

#include "toolkit/graphics/RectF.h"
#include "toolkit/graphics/SizeF.h"

#include <QPainterPath>

#include <array>

namespace tk {

// A rectangle whose corners are quarter ellipses, each with radii of its own (zero for a square
// corner): the outline of a look, which glows and shadows follow. An ellipse is the rectangle
// with every corner at half its width and height.
struct RoundedRect {
    enum Corner { TopLeft, TopRight, BottomRight, BottomLeft };

    RectF rect;
    std::array<SizeF, 4> radii{};

    // The same radii on every corner.
    [[nodiscard]] static constexpr RoundedRect uniform(const RectF& rect, SizeF radius)
    {
        return {rect, {radius, radius, radius, radius}};
    }

    // The outline `d` pixels farther out (inward for negative `d`): each corner keeps its centre,
    // so its radii grow by `d` too, and a square corner grown outward becomes round.
    [[nodiscard]] RoundedRect grown(float d) const;
    [[nodiscard]] constexpr RoundedRect translated(float dx, float dy) const { return {rect.translated(dx, dy), radii}; }
    // The closed outline, each radius limited to half the rectangle's width or height.
    [[nodiscard]] QPainterPath toPath() const;

    [[nodiscard]] constexpr bool operator==(const RoundedRect&) const = default;
};

} // namespace tk
