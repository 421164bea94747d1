#pragma once

#include <cstdint>

// Arithmetic on 32-bit premultiplied ARGB pixels, two channels per step.
namespace tk::pixel {

// Each channel of a premultiplied pixel times a / 255, rounded.
[[nodiscard]] inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t t = (x & 0xFF00FFU) * a;
    t = ((t + ((t >> 8) & 0xFF00FFU) + 0x800080U) >> 8) & 0xFF00FFU;
    x = ((x >> 8) & 0xFF00FFU) * a;
    x = (x + ((x >> 8) & 0xFF00FFU) + 0x800080U) & 0xFF00FF00U;
    return x | t;
}

// x * (256 - d) / 256 + y * d / 256 in each channel, d from 0 to 256. The weights add up to 256,
// so no channel overflows into the next, and two equal pixels give that pixel exactly.
[[nodiscard]] inline std::uint32_t mix(std::uint32_t x, std::uint32_t y, std::uint32_t d)
{
    const std::uint32_t e = 256 - d;
    const std::uint32_t rb = (((x & 0xFF00FFU) * e + (y & 0xFF00FFU) * d) >> 8) & 0xFF00FFU;
    const std::uint32_t ag = (((x >> 8) & 0xFF00FFU) * e + ((y >> 8) & 0xFF00FFU) * d) & 0xFF00FF00U;
    return rb | ag;
}

} // namespace tk::pixel
