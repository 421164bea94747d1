#pragma once

namespace tk {

// Distances inward from the four sides of a rectangle, as used for margins and paddings.
struct RectMargins {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    // The same distance on every side.
    [[nodiscard]] static constexpr RectMargins uniform(float all) { return {all, all, all, all}; }
    [[nodiscard]] constexpr float horizontal() const { return left + right; }
    [[nodiscard]] constexpr float vertical() const { return top + bottom; }
    [[nodiscard]] constexpr bool isNull() const { return left == 0.0f && top == 0.0f && right == 0.0f && bottom == 0.0f; }

    [[nodiscard]] constexpr bool operator==(const RectMargins&) const = default;
};

} // namespace tk
