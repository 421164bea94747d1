#pragma once

#include "toolkit/graphics/PointF.h"
#include "toolkit/graphics/RectMargins.h"
#include "toolkit/graphics/SizeF.h"

#include <QRectF>

#include <algorithm>

namespace tk {

// A rectangle held by its four edges in 32-bit floats. Holding edges rather than an origin and
// a size keeps bounding boxes exact: the right edge is the largest x itself, not a sum rounded
// to float.
struct RectF {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    [[nodiscard]] static constexpr RectF fromPointAndSize(PointF topLeft, SizeF size)
    {
        return {topLeft.x, topLeft.y, topLeft.x + size.width, topLeft.y + size.height};
    }

    [[nodiscard]] constexpr float width() const { return right - left; }
    [[nodiscard]] constexpr float height() const { return bottom - top; }
    [[nodiscard]] constexpr SizeF size() const { return {width(), height()}; }
    [[nodiscard]] constexpr PointF topLeft() const { return {left, top}; }
    [[nodiscard]] constexpr PointF bottomRight() const { return {right, bottom}; }
    // True when the rectangle covers no area (a point or a line counts as empty).
    [[nodiscard]] constexpr bool isEmpty() const { return !(right > left) || !(bottom > top); }

    [[nodiscard]] constexpr RectF translated(float dx, float dy) const
    {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    // Grows the rectangle by dx on the left and the right and by dy at the top and the bottom;
    // negative values shrink it.
    [[nodiscard]] constexpr RectF inflated(float dx, float dy) const
    {
        return {left - dx, top - dy, right + dx, bottom + dy};
    }
    // Moves every side inward by the given margins.
    [[nodiscard]] constexpr RectF shrunk(const RectMargins& m) const
    {
        return {left + m.left, top + m.top, right - m.right, bottom - m.bottom};
    }
    // Edges count as inside, so the bounding box of points contains every one of them.
    [[nodiscard]] constexpr bool contains(PointF p) const
    {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    // The smallest rectangle holding both.
    [[nodiscard]] constexpr RectF united(const RectF& o) const
    {
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    // The part both cover; empty when they do not overlap.
    [[nodiscard]] constexpr RectF intersected(const RectF& o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    [[nodiscard]] QRectF toQRectF() const { return QRectF(QPointF(left, top), QPointF(right, bottom)); }

    [[nodiscard]] constexpr bool operator==(const RectF&) const = default;
};

} // namespace tk
