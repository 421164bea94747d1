#include "toolkit/scene3d/SurfaceMapper.h"

#include "toolkit/graphics/PixelArithmetic.h"

#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace tk {

// ---- SurfaceOccupancy ----------------------------------------------------------------------

void SurfaceOccupancy::update(const QImage& surface, std::uint32_t fill, const QRect& part)
{
    Q_ASSERT_X(surface.format() == QImage::Format_ARGB32_Premultiplied, "SurfaceOccupancy::update",
               "the surface must be in the premultiplied 32-bit format");
    QRect blocksPart;
    if (surface.size() != m_size || fill != m_fill) {
        m_size = surface.size();
        m_fill = fill;
        m_columns = (m_size.width() + BlockSize - 1) / BlockSize;
        m_rows = (m_size.height() + BlockSize - 1) / BlockSize;
        m_occupied.assign(std::size_t(m_columns) * std::size_t(m_rows), 0);
        blocksPart = QRect(0, 0, m_columns, m_rows);
    } else {
        const QRect r = part.intersected(QRect(QPoint(0, 0), m_size));
        if (r.isEmpty())
            return;
        blocksPart = QRect(QPoint(r.left() / BlockSize, r.top() / BlockSize),
                           QPoint(r.right() / BlockSize, r.bottom() / BlockSize));
    }
    // Row by row through the part, so that each texel row is read once, left to right, and the
    // compares of a whole block run without a branch.
    const int w = m_size.width(), h = m_size.height();
    const int left = blocksPart.left(), right = blocksPart.right();
    // The blocks of the part that lie wholly on the surface, and the one cut by its right edge.
    const int wholeEnd = std::min(right + 1, w / BlockSize);
    const uchar* bits = surface.constBits();
    const qsizetype stride = surface.bytesPerLine();
    for (int by = blocksPart.top(); by <= blocksPart.bottom(); ++by) {
        std::uint8_t* flags = m_occupied.data() + std::size_t(by) * std::size_t(m_columns);
        std::fill(flags + left, flags + right + 1, std::uint8_t(0));
        const int y0 = by * BlockSize, y1 = std::min(h, y0 + BlockSize);
        for (int y = y0; y < y1; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(bits + qsizetype(y) * stride);
            for (int bx = left; bx < wholeEnd; ++bx) {
                const std::uint32_t* t = row + std::ptrdiff_t(bx) * BlockSize;
                flags[bx] |= std::uint8_t((t[0] != fill) | (t[1] != fill) | (t[2] != fill) | (t[3] != fill));
            }
            for (int bx = std::max(left, wholeEnd); bx <= right; ++bx) {
                for (int x = bx * BlockSize; x < std::min(w, (bx + 1) * BlockSize); ++x)
                    flags[bx] |= std::uint8_t(row[x] != fill);
            }
        }
    }
    rebuildSums();
}

void SurfaceOccupancy::rebuildSums()
{
    const std::size_t stride = std::size_t(m_columns) + 1;
    m_sums.assign(stride * (std::size_t(m_rows) + 1), 0);
    for (int by = 0; by < m_rows; ++by) {
        int rowSum = 0;
        for (int bx = 0; bx < m_columns; ++bx) {
            rowSum += m_occupied[std::size_t(by) * std::size_t(m_columns) + std::size_t(bx)];
            m_sums[(std::size_t(by) + 1) * stride + std::size_t(bx) + 1] = m_sums[std::size_t(by) * stride + std::size_t(bx) + 1] + rowSum;
        }
    }
}

bool SurfaceOccupancy::holdsOnlyFill(int left, int top, int right, int bottom) const
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_size.width() - 1);
    bottom = std::min(bottom, m_size.height() - 1);
    if (left > right || top > bottom)
        return true;
    const std::size_t stride = std::size_t(m_columns) + 1;
    const std::size_t l = std::size_t(left / BlockSize), t = std::size_t(top / BlockSize);
    const std::size_t r = std::size_t(right / BlockSize) + 1, b = std::size_t(bottom / BlockSize) + 1;
    return m_sums[b * stride + r] - m_sums[t * stride + r] - m_sums[b * stride + l] + m_sums[t * stride + l] == 0;
}

// ---- drawSurface ---------------------------------------------------------------------------

namespace {

using pixel::byteMul;
using pixel::mix;

// What the modulation colour and the opacity do to a premultiplied texel: a factor of 0 to 255
// per channel (the colour's own channel times its alpha times the opacity, for the colour
// channels; its alpha times the opacity, for the alpha).
struct Modulation {
    enum class Kind { None, Uniform, Channels };
    Kind kind = Kind::None;
    std::uint32_t a = 255, r = 255, g = 255, b = 255;

    Modulation(AlphaColor colour, float opacity)
    {
        const double o = std::clamp(double(opacity), 0.0, 1.0);
        const double ma = alpha(colour) / 255.0;
        const auto factor = [](double f) { return std::uint32_t(std::lround(std::clamp(f, 0.0, 1.0) * 255.0)); };
        a = factor(ma * o);
        r = factor(red(colour) / 255.0 * ma * o);
        g = factor(green(colour) / 255.0 * ma * o);
        b = factor(blue(colour) / 255.0 * ma * o);
        if (a == 255 && r == 255 && g == 255 && b == 255)
            kind = Kind::None;
        else if (a == r && a == g && a == b)
            kind = Kind::Uniform;
        else
            kind = Kind::Channels;
    }

    [[nodiscard]] std::uint32_t apply(std::uint32_t s) const
    {
        if (kind == Kind::Uniform)
            return byteMul(s, a);
        const auto channel = [s](int shift, std::uint32_t f) { return (((s >> shift) & 0xFFU) * f + 127U) / 255U << shift; };
        return channel(24, a) | channel(16, r) | channel(8, g) | channel(0, b);
    }
};

// The surface as bilinear samples: texel (i, j) has its centre at (i + 0.5, j + 0.5), and
// samples beyond the outer texel centres take the edge texels, as QPainter's smooth transformed
// draw does.
class Sampler {
public:
    explicit Sampler(const QImage& surface)
        : m_bits(reinterpret_cast<const std::uint32_t*>(surface.constBits()))
        , m_stride(surface.bytesPerLine() / 4)
        , m_width(surface.width())
        , m_height(surface.height())
    {
    }

    // Where a sample at surface point (u, v) reads: its first texel (xa, ya), cut to the surface,
    // the texel after it in each direction (xb, yb) and the weights of those, in 1/256.
    struct Taps {
        int xa, xb, ya, yb;
        std::uint32_t dx, dy;
    };

    [[nodiscard]] Taps taps(double u, double v) const
    {
        // In 1/256 texel, from the centre of texel -1, so that the whole part is never negative.
        const int fu = toFixed(u, m_width), fv = toFixed(v, m_height);
        const int x1 = (fu >> 8) - 1, y1 = (fv >> 8) - 1;
        return {std::clamp(x1, 0, m_width - 1), std::min(x1 + 1, m_width - 1), std::clamp(y1, 0, m_height - 1),
                std::min(y1 + 1, m_height - 1), std::uint32_t(fu & 0xFF), std::uint32_t(fv & 0xFF)};
    }

    [[nodiscard]] std::uint32_t at(const Taps& t) const
    {
        const std::uint32_t* top = m_bits + std::ptrdiff_t(t.ya) * m_stride;
        const std::uint32_t* bottom = m_bits + std::ptrdiff_t(t.yb) * m_stride;
        return mix(mix(top[t.xa], top[t.xb], t.dx), mix(bottom[t.xa], bottom[t.xb], t.dx), t.dy);
    }

    // The whole texels whose centres lie just before and at or after surface coordinate c (the
    // two a sample at c mixes), as at() finds them before cutting to the surface.
    [[nodiscard]] static int firstTexel(double c, int size) { return (toFixed(c, size) >> 8) - 1; }

private:
    static int toFixed(double c, int size)
    {
        // Clamped before the conversion: a pixel centre just off the quad may map a little
        // beyond the surface, and the conversion of a value out of range would be undefined.
        return int(std::clamp((c + 1.0) * 256.0, 0.0, (size + 1.0) * 256.0));
    }

    const std::uint32_t* m_bits;
    std::ptrdiff_t m_stride;
    int m_width;
    int m_height;
};

inline void blendOver(std::uint32_t& d, std::uint32_t s)
{
    const std::uint32_t sa = s >> 24;
    if (sa == 255)
        d = s;
    else if (s != 0)
        d = s + byteMul(d, 255 - sa);
}

// The part of row y (its pixel centres at y + 0.5) inside the convex quad: the first and last
// pixel whose centres lie inside, or nothing.
std::optional<std::pair<int, int>> rowSpan(const std::array<QPointF, 4>& q, int y, int width)
{
    const double yc = y + 0.5;
    double left = std::numeric_limits<double>::infinity(), right = -left;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const QPointF& a = q[i];
        const QPointF& b = q[(i + 1) % q.size()];
        if ((yc < a.y() && yc < b.y()) || (yc > a.y() && yc > b.y()) || a.y() == b.y())
            continue;
        const double x = a.x() + (yc - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
        left = std::min(left, x);
        right = std::max(right, x);
    }
    if (!(left <= right))
        return std::nullopt;
    // Pixel x is inside when left <= x + 0.5 < right.
    const int first = std::max(0, int(std::ceil(std::max(left - 0.5, -1.0))));
    const int last = std::min(width - 1, int(std::ceil(std::min(right - 0.5, double(width)))) - 1);
    if (first > last)
        return std::nullopt;
    return std::pair{first, last};
}

// Runs of a row shorter than this are mapped pixel by pixel rather than halved again.
constexpr int Chunk = 16;

// Maps the pixels of one row of the target. The surface point of pixel x is (fu / fw, fv / fw)
// with the three linear in x: each is worked out from the row's first pixel, at one
// multiplication and addition each, rather than summed step by step, so that a pixel comes out
// the same however the row was split into runs.
struct RowMapper {
    const Sampler& sampler;
    const Modulation& modulation;
    const SurfaceOccupancy* skipOccupancy; // set when the plain parts may be passed over
    int surfaceWidth;
    int surfaceHeight;
    double du, dv, dw;
    // The row, its first pixel and the three at that pixel.
    std::uint32_t* row = nullptr;
    int first = 0;
    double fu = 0, fv = 0, fw = 0;
    std::int64_t mapped = 0;

    // Pixels x to x + n - 1.
    void run(int x, int n)
    {
        if (skipOccupancy) {
            if (holdsOnlyFill(x, n))
                return;
            if (n > Chunk) {
                const int half = n / 2;
                run(x, half);
                run(x + half, n - half);
                return;
            }
        }
        map(x, n);
    }

    // The surface point of pixel x, less half a texel: where its bilinear sample lies in
    // coordinates of texel centres.
    [[nodiscard]] std::pair<double, double> samplePoint(int x) const
    {
        const double k = x - first;
        const double iw = 1.0 / (fw + k * dw);
        return {(fu + k * du) * iw - 0.5, (fv + k * dv) * iw - 0.5};
    }

    // Along a row the surface points run along a straight line, in order, so those of a run's
    // pixels lie between the first's and the last's. Each pixel mixes the texels from its first
    // one to the next; one texel more on each side covers any difference of rounding, which is
    // far smaller.
    [[nodiscard]] bool holdsOnlyFill(int x, int n) const
    {
        const auto [u0, v0] = samplePoint(x);
        const auto [u1, v1] = samplePoint(x + n - 1);
        const int left = Sampler::firstTexel(std::min(u0, u1), surfaceWidth) - 1;
        const int right = Sampler::firstTexel(std::max(u0, u1), surfaceWidth) + 2;
        const int above = Sampler::firstTexel(std::min(v0, v1), surfaceHeight) - 1;
        const int below = Sampler::firstTexel(std::max(v0, v1), surfaceHeight) + 2;
        return skipOccupancy->holdsOnlyFill(left, above, right, below);
    }

    void map(int x, int n)
    {
        for (const int end = x + n; x < end; ++x) {
            const auto [u, v] = samplePoint(x);
            const Sampler::Taps taps = sampler.taps(u, v);
            // A pixel whose four texels hold only the fill would come out as it is.
            if (skipOccupancy && skipOccupancy->cornersHoldOnlyFill(taps.xa, taps.xb, taps.ya, taps.yb))
                continue;
            std::uint32_t s = sampler.at(taps);
            if (modulation.kind != Modulation::Kind::None)
                s = modulation.apply(s);
            blendOver(row[x], s);
            ++mapped;
        }
    }
};

} // namespace

std::int64_t drawSurface(QImage& target, const QImage& surface, const SurfaceDraw& draw)
{
    Q_ASSERT_X(target.format() == QImage::Format_ARGB32_Premultiplied && surface.format() == QImage::Format_ARGB32_Premultiplied,
               "drawSurface", "both images must be in the premultiplied 32-bit format");
    if (target.isNull() || surface.isNull() || draw.opacity <= 0.0f)
        return 0;
    const QPolygonF from({QPointF(0, 0), QPointF(surface.width(), 0), QPointF(surface.width(), surface.height()),
                          QPointF(0, surface.height())});
    const QPolygonF to({draw.corners[0], draw.corners[1], draw.corners[2], draw.corners[3]});
    QTransform toTarget;
    if (!QTransform::quadToQuad(from, to, toTarget))
        return 0;
    bool invertible = false;
    const QTransform back = toTarget.inverted(&invertible);
    if (!invertible)
        return 0;

    const Modulation modulation(draw.modulation, draw.opacity);
    const Sampler sampler(surface);
    // Passing over the surface's plain parts is exact, not an approximation, under these
    // conditions together: the fill is opaque, the target still holds the fill's very pixel
    // value everywhere, and the modulation and the opacity change nothing. A target pixel whose
    // four bilinear texels all hold the fill F then comes out as F: mixing equal pixels with
    // weights that add up to 256 gives that pixel bit for bit, white at opacity 1 leaves it,
    // and an opaque pixel laid over (source over) replaces the target's pixel, which already is
    // F. So such pixels are left as they are without being mapped.
    const SurfaceOccupancy* occupancy = draw.occupancy;
    const bool skipFill = occupancy && draw.untouchedTarget && occupancy->size() == surface.size()
        && (occupancy->fill() >> 24) == 255 && *draw.untouchedTarget == occupancy->fill()
        && modulation.kind == Modulation::Kind::None;

    double top = std::numeric_limits<double>::infinity(), bottom = -top;
    for (const QPointF& p : draw.corners) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    const int firstRow = std::max(0, int(std::ceil(std::max(top - 0.5, -1.0))));
    const int lastRow = std::min(target.height() - 1, int(std::ceil(std::min(bottom - 0.5, double(target.height())))) - 1);

    std::uint32_t* bits = reinterpret_cast<std::uint32_t*>(target.bits());
    const std::ptrdiff_t stride = target.bytesPerLine() / 4;
    RowMapper mapper{sampler,   modulation, skipFill ? occupancy : nullptr, surface.width(), surface.height(),
                     back.m11(), back.m12(), back.m13()};
    for (int y = firstRow; y <= lastRow; ++y) {
        const auto span = rowSpan(draw.corners, y, target.width());
        if (!span)
            continue;
        const double cx = span->first + 0.5, cy = y + 0.5;
        mapper.row = bits + std::ptrdiff_t(y) * stride;
        mapper.first = span->first;
        mapper.fu = back.m11() * cx + back.m21() * cy + back.m31();
        mapper.fv = back.m12() * cx + back.m22() * cy + back.m32();
        mapper.fw = back.m13() * cx + back.m23() * cy + back.m33();
        mapper.run(span->first, span->second - span->first + 1);
    }
    return mapper.mapped;
}

} // namespace tk
