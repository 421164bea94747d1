#pragma once

#include "toolkit/graphics/AlphaColor.h"
#include "toolkit/scene3d/math/Vector3D.h"

#include <vector>

namespace tk {

// One straight line of a 3D line grid, in the grid's own space, with the colour it is drawn in.
struct GridLine {
    Vector3D from;
    Vector3D to;
    AlphaColor color = claNull;

    [[nodiscard]] constexpr bool operator==(const GridLine&) const = default;
};

// The lines of a grid of width by height in its plane z = 0, centred on its origin: for each
// offset d = 0, f, 2f, ... below half the width, the lines x = d and x = -d across the whole
// height (the line at 0 twice), then the same for y below half the height. A line whose offset
// is a whole number and a whole multiple of marks has the line colour with alpha $A0, every
// other line the line colour itself; an opacity below 1 then scales the alpha, cut to a whole
// number. A frequency of 0 or less gives no lines.
[[nodiscard]] std::vector<GridLine> gridLines(float width, float height, float frequency, float marks,
                                              AlphaColor lineColor, float opacity);

} // namespace tk
