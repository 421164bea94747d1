#pragma once

#include "toolkit/graphics/PointF.h"

#include <cstdint>

namespace tk {

// What a path point does. The values are those stored in path data and must not change.
enum class PathPointKind : std::uint8_t {
    MoveTo = 0,  // starts a new figure at the point
    LineTo = 1,  // a straight segment from the point before
    CurveTo = 2, // one of three points of a cubic segment: two control points, then its end
    Close = 3,   // closes the figure; its coordinates are the figure's start point
};

// One entry of path data: its kind and its position in 32-bit floats.
struct PathPoint {
    PathPointKind kind = PathPointKind::MoveTo;
    float x = 0.0f;
    float y = 0.0f;

    [[nodiscard]] constexpr PointF point() const { return {x, y}; }

    [[nodiscard]] constexpr bool operator==(const PathPoint&) const = default;
};

} // namespace tk
