#pragma once

#include "toolkit/graphics/AlphaColor.h"
#include "toolkit/graphics/RoundedRect.h"

class QPainter;

namespace tk {

// The soft band the glow and shadow effects are made of: `radius` one-pixel rings around
// (outward) or inside an outline, each following its corners, in `color`, whose alpha falls off
// from the edge with the square of the distance. A handful of outlines per paint: no images, no
// blur.
void paintSoftBand(QPainter& painter, const RoundedRect& outline, AlphaColor color, float opacity, int radius, bool outward);

// The number of rings an effect of that softness paints: about 20 pixels per unit of softness,
// at least one.
[[nodiscard]] int softnessRadius(float softness);

} // namespace tk
