#include "toolkit/scene3d/LineRasterizer.h"

#include "toolkit/graphics/PixelArithmetic.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace tk {

namespace {

using pixel::byteMul;

class Blender {
public:
    Blender(QImage& image, AlphaColor color)
        : m_bits(reinterpret_cast<std::uint32_t*>(image.bits()))
        , m_stride(image.bytesPerLine() / 4)
        , m_width(image.width())
        , m_height(image.height())
    {
        const std::uint32_t colour = qPremultiply(color);
        for (std::uint32_t coverage = 0; coverage < 256; ++coverage)
            m_atCoverage[coverage] = byteMul(colour, coverage);
    }

    // Lays the colour over pixel (x, y) at a coverage of 0 to 255; pixels off the image are left.
    void blend(int x, int y, std::uint32_t coverage)
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage == 0)
            return;
        std::uint32_t& d = m_bits[std::ptrdiff_t(y) * m_stride + x];
        const std::uint32_t s = m_atCoverage[coverage];
        d = s + byteMul(d, 255 - (s >> 24));
    }

    // Asks for the memory of pixel (x, y) ahead of its use; pixels off the image are left.
    void prefetch(int x, int y) const
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            __builtin_prefetch(m_bits + std::ptrdiff_t(y) * m_stride + x, 1);
    }

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }

private:
    std::uint32_t* m_bits;
    std::ptrdiff_t m_stride;
    int m_width;
    int m_height;
    // The premultiplied colour at each coverage, worked out once for all the lines.
    std::array<std::uint32_t, 256> m_atCoverage;
};

// The part of the line inside the rectangle (Liang and Barsky); nothing when none is.
std::optional<QLineF> clipped(const QLineF& line, double left, double top, double right, double bottom)
{
    double t0 = 0, t1 = 1;
    const double x0 = line.x1(), y0 = line.y1(), dx = line.dx(), dy = line.dy();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    return QLineF(x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy);
}

// A share of a pixel, 0 to 1, as a coverage of 0 to 255.
std::uint32_t toCoverage(double share)
{
    return static_cast<std::uint32_t>(std::clamp(share, 0.0, 1.0) * 255.0 + 0.5);
}

// Xiaolin Wu's line, widened: at each pixel centre along the major axis, the pixels across the
// line take as coverage how much of them the line's `width` covers there (a width of 1 gives
// Wu's two pixels sharing the coverage by how near their centres lie to the line).
void drawLine(Blender& blender, const QLineF& line, double width)
{
    double x0 = line.x1(), y0 = line.y1(), x1 = line.x2(), y1 = line.y2();
    const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const double dx = x1 - x0;
    if (dx <= 0)
        return;
    const double gradient = (y1 - y0) / dx;
    const int first = static_cast<int>(std::ceil(x0 - 0.5));
    const int last = static_cast<int>(std::floor(x1 - 0.5));
    // Across the line, in the coordinates of pixel centres.
    double across = y0 + gradient * (first + 0.5 - x0) - 0.5;
    // A steep line meets a new row of the image, and so a new cache line, at every step, and
    // the frame is far larger than the caches: without asking for the rows some steps ahead,
    // the walk waits on memory at each pixel.
    constexpr int Ahead = 12;
    const auto blend = [&](int along, int at, std::uint32_t coverage) {
        if (steep)
            blender.blend(at, along, coverage);
        else
            blender.blend(along, at, coverage);
    };
    // The covered stretch across the line starts this far before the one-pixel line's.
    const double widen = (width - 1.0) / 2.0;
    for (int i = first; i <= last; ++i, across += gradient) {
        if (steep)
            blender.prefetch(static_cast<int>(across + Ahead * gradient), i + Ahead);
        if (width == 1.0) {
            const double j = std::floor(across);
            const auto far = static_cast<std::uint32_t>((across - j) * 255.0 + 0.5);
            const int row = static_cast<int>(j);
            blend(i, row, 255 - far);
            blend(i, row + 1, far);
            continue;
        }
        // Pixel k across covers [k, k + 1); the line covers [from, to): the first and the last
        // pixel it meets take their share of it, those between are covered whole.
        const double from = across - widen;
        const double to = from + width;
        const double start = std::floor(from);
        const int firstPixel = static_cast<int>(start);
        const int lastPixel = static_cast<int>(std::ceil(to)) - 1;
        if (lastPixel <= firstPixel) {
            blend(i, firstPixel, toCoverage(width));
            continue;
        }
        blend(i, firstPixel, toCoverage(start + 1.0 - from));
        for (int k = firstPixel + 1; k < lastPixel; ++k)
            blend(i, k, 255);
        blend(i, lastPixel, toCoverage(to - lastPixel));
    }
}

} // namespace

void drawAntialiasedLines(QImage& image, std::span<const QLineF> lines, AlphaColor color, double width)
{
    Q_ASSERT_X(image.format() == QImage::Format_ARGB32_Premultiplied, "drawAntialiasedLines",
               "the image must be in the premultiplied 32-bit format");
    if (alpha(color) == 0 || image.isNull())
        return;
    Blender blender(image, color);
    // A pixel's margin around the image, so that lines just outside still shade its edge pixels.
    const double margin = std::max(1.0, width);
    const double left = -margin, top = -margin, right = blender.width() + margin, bottom = blender.height() + margin;
    for (const QLineF& line : lines) {
        if (!std::isfinite(line.x1()) || !std::isfinite(line.y1()) || !std::isfinite(line.x2()) || !std::isfinite(line.y2()))
            continue;
        if (const auto part = clipped(line, left, top, right, bottom))
            drawLine(blender, *part, std::max(width, 0.0));
    }
}

} // namespace tk
