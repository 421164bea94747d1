#pragma once

#include "toolkit/graphics/PointF.h"

namespace tk {

// The stretch of a path over a target size: translate by -origin, then scale each axis on its
// own. Both steps are rounded to float, in this order, so every caller gets the same bits.
struct FitTransform {
    PointF origin;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    [[nodiscard]] constexpr PointF map(PointF p) const
    {
        const float tx = p.x - origin.x;
        const float ty = p.y - origin.y;
        return {tx * scaleX, ty * scaleY};
    }

    [[nodiscard]] constexpr bool operator==(const FitTransform&) const = default;
};

} // namespace tk
