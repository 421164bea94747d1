#pragma once

#include "toolkit/graphics/FitTransform.h"
#include "toolkit/graphics/PathData.h"
#include "toolkit/graphics/RectF.h"

#include <cstddef>
#include <functional>

namespace tk {

// The stretch that maps a bounding box onto (0, 0) to (width - strokeInset, height - strokeInset).
// The extents are floats; an extent of exactly 0 (one point, or all points on one line) counts
// as 0.001 so that nothing is divided by zero. x and y are scaled independently: the track's
// proportions are not kept.
[[nodiscard]] FitTransform fitTransform(const RectF& bounds, float width, float height, float strokeInset);

// Stretches the bounding box of the points over a shape of the given size. strokeInset is the
// stroke thickness when the stroke is drawn, else 0. The result touches the shape's left and top
// edges and ends strokeInset short of its right and bottom edges; it is deliberately not shifted
// by half the inset. Kinds are kept; empty data gives empty data.
// A path of more than kPathFitPiece points is fitted in pieces of that many, with betweenPieces
// (when given) called between them, so that a caller can let its window handle events meanwhile.
[[nodiscard]] PathData fitPathToSize(const PathData& data, float width, float height, float strokeInset,
                                     const std::function<void()>& betweenPieces = {});

inline constexpr std::size_t kPathFitPiece = std::size_t(1) << 19;

} // namespace tk
