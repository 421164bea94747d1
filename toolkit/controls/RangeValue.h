#pragma once

#include <algorithm>

namespace tk {

// The range of a bar: Min, Max, Value and the part of the range seen at once (ViewportSize, 0
// for bars without one). Value belongs in Min..Max - ViewportSize, or at Min when that is empty.
struct RangeValue {
    float min = 0.0f;
    float max = 100.0f;
    float value = 0.0f;
    float viewportSize = 0.0f;

    // The highest value the range takes.
    [[nodiscard]] constexpr float highest() const { return std::max(min, max - viewportSize); }
    [[nodiscard]] constexpr float clamped(float v) const { return std::clamp(v, min, highest()); }
    // How far the values run: Max - Min - ViewportSize (0 or less for an empty range).
    [[nodiscard]] constexpr float span() const { return max - min - viewportSize; }
    // Where v lies from Min to the highest value, 0 to 1; 0 for an empty range.
    [[nodiscard]] constexpr float fraction(float v) const
    {
        return span() > 0.0f ? std::clamp((v - min) / span(), 0.0f, 1.0f) : 0.0f;
    }
};

} // namespace tk
