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

// Xiaolin Wu's line: at each pixel centre along the major axis, the two pixels across the line
// share the coverage by how near their centres lie to it.
void drawLine(Blender& blender, const QLineF& line)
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
    for (int i = first; i <= last; ++i, across += gradient) {
        if (steep)
            blender.prefetch(static_cast<int>(across + Ahead * gradient), i + Ahead);
        const double j = std::floor(across);
        const auto far = static_cast<std::uint32_t>((across - j) * 255.0 + 0.5);
        const int row = static_cast<int>(j);
        if (steep) {
            blender.blend(row, i, 255 - far);
            blender.blend(row + 1, i, far);
        } else {
            blender.blend(i, row, 255 - far);
            blender.blend(i, row + 1, far);
        }
    }
}

} // namespace

void drawAntialiasedLines(QImage& image, std::span<const QLineF> lines, AlphaColor color)
{
    Q_ASSERT_X(image.format() == QImage::Format_ARGB32_Premultiplied, "drawAntialiasedLines",
               "the image must be in the premultiplied 32-bit format");
    if (alpha(color) == 0 || image.isNull())
        return;
    Blender blender(image, color);
    // A pixel's margin around the image, so that lines just outside still shade its edge pixels.
    const double left = -1, top = -1, right = blender.width() + 1.0, bottom = blender.height() + 1.0;
    for (const QLineF& line : lines) {
        if (!std::isfinite(line.x1()) || !std::isfinite(line.y1()) || !std::isfinite(line.x2()) || !std::isfinite(line.y2()))
            continue;
        if (const auto part = clipped(line, left, top, right, bottom))
            drawLine(blender, *part);
    }
}

} // namespace tk
