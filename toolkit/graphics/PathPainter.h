#pragma once

#include "toolkit/graphics/AlphaColor.h"
#include "toolkit/graphics/PathData.h"

#include <QPointF>

class QPainter;

namespace tk {

// Strokes already fitted path data, shifted by offset, the way path shapes draw their line:
// no fill; every move starts a new open figure; square ends reaching half the width past the
// end points; mitred corners with a miter limit of 10 (miter length to line width);
// anti-aliased; not clipped by anything of its own. A thickness of 0 or less draws nothing,
// as a line without width covers no area. The painter's state is left as it was.
void strokePath(QPainter& painter, const PathData& fitted, QPointF offset, AlphaColor color, float thickness,
                float opacity);

} // namespace tk
