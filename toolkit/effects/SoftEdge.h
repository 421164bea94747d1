#pragma once

#include "toolkit/graphics/AlphaColor.h"
#include "toolkit/graphics/RectF.h"

class QPainter;

namespace tk {

// The soft band the glow and shadow effects are made of: `radius` one-pixel rings around
// (outward > 0) or inside (outward < 0) a rectangle, in `color`, whose alpha falls off from the
// edge with the square of the distance. A handful of rectangles per paint: no images, no blur.
void paintSoftBand(QPainter& painter, const RectF& rect, AlphaColor color, float opacity, int radius, bool outward);

// The number of rings an effect of that softness paints: about 20 pixels per unit of softness,
// at least one.
[[nodiscard]] int softnessRadius(float softness);

} // namespace tk
