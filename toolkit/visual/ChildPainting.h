#pragma once

#include <QRectF>

class QPainter;

namespace tk {

class TTreeObject;

// Paints the visible child controls of `parent` whose painting can reach `dirty` (in the
// parent's coordinates, as the painter is): each child is culled by its own paint bounds, so a
// wide stroke or a glow past its rectangle is painted again wherever it reaches.
void paintChildControls(QPainter& painter, const TTreeObject& parent, const QRectF& dirty);

} // namespace tk
