#pragma once

#include <QSizeF>

namespace tk {

// A width and a height in 32-bit floats.
struct SizeF {
    float width = 0.0f;
    float height = 0.0f;

    // True when either side is zero or negative, so the size covers no area.
    [[nodiscard]] constexpr bool isEmpty() const { return !(width > 0.0f) || !(height > 0.0f); }
    [[nodiscard]] constexpr SizeF scaled(float factor) const { return {width * factor, height * factor}; }
    [[nodiscard]] QSizeF toQSizeF() const { return {width, height}; }

    [[nodiscard]] constexpr bool operator==(const SizeF&) const = default;
};

} // namespace tk
