#pragma once

#include <QPointF>

namespace tk {

// A point of 2D geometry in 32-bit floats: pixels with y growing downward.
struct PointF {
    float x = 0.0f;
    float y = 0.0f;

    [[nodiscard]] constexpr PointF translated(float dx, float dy) const { return {x + dx, y + dy}; }
    [[nodiscard]] constexpr PointF operator+(PointF other) const { return {x + other.x, y + other.y}; }
    [[nodiscard]] constexpr PointF operator-(PointF other) const { return {x - other.x, y - other.y}; }
    [[nodiscard]] constexpr PointF operator*(float factor) const { return {x * factor, y * factor}; }
    [[nodiscard]] QPointF toQPointF() const { return {x, y}; }

    [[nodiscard]] constexpr bool operator==(const PointF&) const = default;
};

} // namespace tk
