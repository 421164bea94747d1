#include "toolkit/graphics/HslColor.h"

#include <cmath>

namespace tk {

namespace {

// One channel of the classic two-level HSL rule. The hue arrives already rounded to float;
// the ramps are worked out in double and the channel value is rounded to float once, at the end.
float channel(float m1, float m2, float hue)
{
    double h = hue;
    if (h < 0.0)
        h += 1.0;
    if (h > 1.0)
        h -= 1.0;
    const double low = m1;
    const double high = m2;
    double value;
    if (h < 1.0 / 6.0)
        value = low + (high - low) * 6.0 * h;
    else if (h < 0.5)
        value = high;
    else if (h < 2.0 / 3.0)
        value = low + (high - low) * (2.0 / 3.0 - h) * 6.0;
    else
        value = low;
    return static_cast<float>(value);
}

// value × 255 is exact in double for a float value; std::nearbyint under the default rounding
// mode sends a half to the even neighbour, which is what makes 0.5 come out as 128 ($80).
std::uint8_t toByte(float value)
{
    const double scaled = std::nearbyint(static_cast<double>(value) * 255.0);
    if (scaled <= 0.0)
        return 0;
    if (scaled >= 255.0)
        return 255;
    return static_cast<std::uint8_t>(scaled);
}

} // namespace

AlphaColor hslToColor(float h, float s, float l)
{
    float r;
    float g;
    float b;
    if (s == 0.0f) {
        r = g = b = l;
    } else {
        const double ld = l;
        const double sd = s;
        const float m2 = static_cast<float>(l < 0.5f ? ld * (1.0 + sd) : ld + sd - ld * sd);
        const float m1 = static_cast<float>(2.0 * ld - m2);
        r = channel(m1, m2, static_cast<float>(static_cast<double>(h) + 1.0 / 3.0));
        g = channel(m1, m2, h);
        b = channel(m1, m2, static_cast<float>(static_cast<double>(h) - 1.0 / 3.0));
    }
    return makeColor(255, toByte(r), toByte(g), toByte(b));
}

} // namespace tk
