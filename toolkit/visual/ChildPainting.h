#pragma once

#include <QRectF>

#include <cstddef>
#include <vector>

class QPainter;

namespace tk {

class TTreeObject;

// Paints the visible child controls of `parent` whose painting can reach `dirty` (in the
// parent's coordinates, as the painter is): each child is culled by its own paint bounds, so a
// wide stroke or a glow past its rectangle is painted again wherever it reaches.
void paintChildControls(QPainter& painter, const TTreeObject& parent, const QRectF& dirty);
// The same for the children from index `from` up to (not including) `to` of a child list.
void paintChildControls(QPainter& painter, const std::vector<TTreeObject*>& children, std::size_t from,
                        std::size_t to, const QRectF& dirty);

} // namespace tk
