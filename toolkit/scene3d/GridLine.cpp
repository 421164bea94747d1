/*
 * Builds the line list of a flat grid by walking outward from the centre, once for x and once for
 * y, adding a mirrored pair of lines at each offset. Both walks take their colours from one shared
 * rule.
 */
#include "toolkit/scene3d/GridLine.h"

#include <cmath>

namespace tk {

namespace {

constexpr std::uint8_t MarkAlpha = 0xA0;

bool isWhole(float v)
{
    // Dividing by marks of 0 gives infinity or NaN, which fails here, so no line is then a mark.
    return std::isfinite(v) && v == std::trunc(v);
}

AlphaColor lineColorAt(float d, float marks, AlphaColor lineColor, float opacity)
{
    AlphaColor c = lineColor;
    if (isWhole(d) && isWhole(d / marks))
        c = (c & 0x00FFFFFFU) | (AlphaColor{MarkAlpha} << 24);
    if (opacity < 1.0f) {
        // At half opacity the mark alpha 160 becomes 80; a negative opacity counts as 0.
        const auto a = static_cast<AlphaColor>(std::trunc(alpha(c) * std::max(0.0f, opacity)));
        c = (c & 0x00FFFFFFU) | (a << 24);
    }
    return c;
}

} // namespace

std::vector<GridLine> gridLines(float width, float height, float frequency, float marks, AlphaColor lineColor,
                                float opacity)
{
    std::vector<GridLine> lines;
    // The negated test also turns away NaN; a spacing of 0 would never reach the edge.
    if (!(frequency > 0.0f) || !std::isfinite(frequency))
        return lines;
    const float hw = width / 2, hh = height / 2;
    // Offsets are counted, not summed, so that a long run of them does not drift off the marks.
    for (int i = 0;; ++i) {
        const float d = static_cast<float>(i) * frequency;
        if (!(d < hw))
            break;
        const AlphaColor c = lineColorAt(d, marks, lineColor, opacity);
        lines.push_back({{d, -hh, 0}, {d, hh, 0}, c});
        lines.push_back({{-d, -hh, 0}, {-d, hh, 0}, c});
    }
    for (int i = 0;; ++i) {
        const float d = static_cast<float>(i) * frequency;
        if (!(d < hh))
            break;
        const AlphaColor c = lineColorAt(d, marks, lineColor, opacity);
        lines.push_back({{-hw, d, 0}, {hw, d, 0}, c});
        lines.push_back({{-hw, -d, 0}, {hw, -d, 0}, c});
    }
    return lines;
}

} // namespace tk
