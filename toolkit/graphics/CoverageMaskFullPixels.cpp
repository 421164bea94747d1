// How the mask keeps track of its full pixels, and the looks that tell where nothing more can
// show: by tiles of 8 x 8 pixels, by blocks of 8 x 8 tiles, and by each tile's distance from the
// nearest tile that is not full.
#include "toolkit/graphics/CoverageMask.h"

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

// Whether bits `from` to `to` of each word of a row of bit words are all set.
bool allSet(const std::uint64_t* words, int from, int to)
{
    for (int w = from >> 6; w <= (to >> 6); ++w) {
        const int a = std::max(from, w * 64) - w * 64;
        const int b = std::min(to, w * 64 + 63) - w * 64;
        const std::uint64_t bits = (b - a == 63) ? ~std::uint64_t(0) : ((std::uint64_t(1) << (b - a + 1)) - 1) << a;
        if ((words[w] & bits) != bits)
            return false;
    }
    return true;
}

} // namespace

// Whether every pixel of rows r0 up to r1 (within one band of 8) and columns c0 to c1 is full.
bool CoverageMask::rowsFull(int r0, int r1, int c0, int c1) const
{
    c0 = std::clamp(c0, 0, m_width - 1);
    c1 = std::clamp(c1, 0, m_width - 1);
    if (m_tiles.allFull(r0 >> kTileShift, c0 >> kTileShift, c1 >> kTileShift))
        return true;
    if ((c1 - c0 + 1) * (r1 - r0) > 64)
        return false;
    for (int y = r0; y < r1; ++y) {
        const std::int32_t* cov = m_coverage + std::ptrdiff_t(y) * m_width;
        for (int x = c0; x <= c1; ++x) {
            if (cov[x] < kShownFull)
                return false;
        }
    }
    return true;
}

void CoverageMask::FullCells::setUp(int partsAcross, int partsDown, std::vector<std::uint8_t>& counts,
                                     std::vector<std::uint64_t>& bitWords)
{
    across = (partsAcross + 7) >> 3;
    down = (partsDown + 7) >> 3;
    words = (across + 63) / 64;
    // Growing adds cleared entries; what is there already was cleared when the last mask ended.
    if (counts.size() < std::size_t(across) * std::size_t(down))
        counts.resize(std::size_t(across) * std::size_t(down), 0);
    if (bitWords.size() < std::size_t(words) * std::size_t(down))
        bitWords.resize(std::size_t(words) * std::size_t(down), 0);
    fullParts = counts.data();
    bits = bitWords.data();
}

void CoverageMask::FullCells::clear()
{
    std::fill_n(fullParts, std::size_t(across) * std::size_t(down), std::uint8_t(0));
    std::fill_n(bits, std::size_t(words) * std::size_t(down), std::uint64_t(0));
}

bool CoverageMask::FullCells::addFullPart(int cx, int cy, int partsAcross, int partsDown)
{
    const int partsW = std::min(8, partsAcross - (cx << 3));
    const int partsH = std::min(8, partsDown - (cy << 3));
    std::uint8_t& count = fullParts[std::size_t(cy) * std::size_t(across) + std::size_t(cx)];
    if (++count != partsW * partsH)
        return false;
    bits[std::size_t(cy) * std::size_t(words) + std::size_t(cx >> 6)] |= std::uint64_t(1) << (cx & 63);
    return true;
}

bool CoverageMask::FullCells::allFull(int cy, int cx0, int cx1) const
{
    return allSet(bits + std::ptrdiff_t(cy) * words, cx0, cx1);
}

void CoverageMask::markFull(int x, int y)
{
    const int tx = x >> kTileShift;
    const int ty = y >> kTileShift;
    if (!m_tiles.addFullPart(tx, ty, m_width, m_height))
        return;
    ++m_tilesFullSinceDistances;
    m_blocks.addFullPart(tx >> kBlockShift, ty >> kBlockShift, m_tiles.across, m_tiles.down);
}


void CoverageMask::updateDistances()
{
    // A chessboard distance transform in two passes over the tiles: each full tile gets the
    // distance in tiles to the nearest tile that is not full, the area's outside counting as
    // not full. As tiles only ever become full, distances worked out earlier never overstate.
    const int w = m_tiles.across;
    const int h = m_tiles.down;
    std::uint16_t* d = m_distance;
    constexpr std::uint16_t kFar = 0xFFFF;
    for (int ty = 0; ty < h; ++ty) {
        std::uint16_t* row = d + std::ptrdiff_t(ty) * w;
        const std::uint16_t* above = ty > 0 ? row - w : nullptr;
        for (int tx = 0; tx < w; ++tx) {
            const bool full = m_tiles.isFull(tx, ty);
            if (!full || tx == 0 || ty == 0 || tx == w - 1 || ty == h - 1) {
                row[tx] = full ? 1 : 0;
                continue;
            }
            const int nearest = std::min({int(row[tx - 1]), int(above[tx - 1]), int(above[tx]), int(above[tx + 1])});
            row[tx] = static_cast<std::uint16_t>(std::min<int>(kFar, nearest + 1));
        }
    }
    for (int ty = h - 2; ty >= 1; --ty) {
        std::uint16_t* row = d + std::ptrdiff_t(ty) * w;
        const std::uint16_t* below = row + w;
        for (int tx = w - 2; tx >= 1; --tx) {
            if (row[tx] == 0)
                continue;
            const int nearest = std::min({int(row[tx + 1]), int(below[tx - 1]), int(below[tx]), int(below[tx + 1])});
            row[tx] = static_cast<std::uint16_t>(std::min<int>(row[tx], nearest + 1));
        }
    }
    m_tilesFullSinceDistances = 0;
    m_distancesKnown = true;
}

bool CoverageMask::isFullAlong(QPointF a, QPointF b, double reach) const
{
    // A point in a tile at distance d from the nearest tile that is not full has every pixel
    // within 8 d - 15 full around it (a tile's pixels lie up to 7 from its sides); so the part
    // of the segment within that radius less reach of it needs no further look.
    const QPointF ab = b - a;
    const double length = std::sqrt(ab.x() * ab.x() + ab.y() * ab.y());
    const QPointF unit = length > 0.0 ? ab / length : QPointF();
    double t = 0.0;
    for (;;) {
        const QPointF p = a + unit * std::min(t, length);
        if (!(p.x() >= 0.0 && p.y() >= 0.0 && p.x() < double(m_width) && p.y() < double(m_height)))
            return false;
        const int tx = static_cast<int>(p.x()) >> kTileShift;
        const int ty = static_cast<int>(p.y()) >> kTileShift;
        const double radius = 8.0 * m_distance[std::ptrdiff_t(ty) * m_tiles.across + tx] - 15.0;
        if (!(radius - reach >= 1.0))
            return false;
        if (t >= length)
            return true;
        t += radius - reach;
    }
}

bool CoverageMask::isFullAround(const QPointF* points, int count, double reach, Look look)
{
    if (count < 1 || !(reach >= 0.0))
        return false;
    const QPointF origin(m_area.left(), m_area.top());
    // First the quick look along the points by the tiles' distances from anything not full.
    if (m_tilesFullSinceDistances > std::max(16, m_tiles.across * m_tiles.down / 64))
        updateDistances();
    if (m_distancesKnown) {
        bool along = true;
        for (int i = 0; along && (i == 0 || i + 1 < count); ++i)
            along = isFullAlong(points[i] - origin, points[i + 1 < count ? i + 1 : i] - origin, reach);
        if (along)
            return true;
    }
    if (look == Look::Quick)
        return false;
    if (count > 2) {
        // A run of segments is first tried as the box around all of them; a long run is only
        // tried so, as its segments one by one would cost about as much as drawing them.
        double left = points[0].x(), right = left, top = points[0].y(), bottom = top;
        for (int i = 1; i < count; ++i) {
            left = std::min(left, points[i].x());
            right = std::max(right, points[i].x());
            top = std::min(top, points[i].y());
            bottom = std::max(bottom, points[i].y());
        }
        if (isFullWithin(QPointF(left, top) - origin, QPointF(right, bottom) - origin, reach, true))
            return true;
        if (count > 4)
            return false;
    }
    for (int i = 0; i == 0 || i + 1 < count; ++i) {
        const QPointF a = points[i] - origin;
        const QPointF b = i + 1 < count ? points[i + 1] - origin : a;
        if (!isFullWithin(a, b, reach, false))
            return false;
    }
    return true;
}

// Whether every pixel within reach of the segment from a to b (mask coordinates) is full; or,
// with asBox, of the box with corners a and b.
bool CoverageMask::isFullWithin(QPointF a, QPointF b, double reach, bool asBox) const
{
    const double top = std::min(a.y(), b.y()) - reach;
    const double bottom = std::max(a.y(), b.y()) + reach;
    const double left = std::min(a.x(), b.x()) - reach;
    const double right = std::max(a.x(), b.x()) + reach;
    if (!(top >= 0.0 && left >= 0.0 && bottom < double(m_height) && right < double(m_width)))
        return false;
    const double dy = b.y() - a.y();
    const bool band = !asBox && dy != 0.0;
    const double slope = band ? (b.x() - a.x()) / dy : 0.0;
    // The columns within reach of the segment's part near the rows from y0 to y1: its points
    // within reach of those rows, widened by reach.
    auto columns = [&](double y0, double y1, int* c0, int* c1) {
        double lo = left, hi = right;
        if (band) {
            const double ya = std::clamp(y0 - reach, std::min(a.y(), b.y()), std::max(a.y(), b.y()));
            const double yb = std::clamp(y1 + reach, std::min(a.y(), b.y()), std::max(a.y(), b.y()));
            const double xa = a.x() + (ya - a.y()) * slope;
            const double xb = a.x() + (yb - a.y()) * slope;
            lo = std::min(xa, xb) - reach;
            hi = std::max(xa, xb) + reach;
        }
        *c0 = static_cast<int>(std::max(lo, 0.0));
        *c1 = static_cast<int>(std::min(hi, double(m_width - 1)));
    };
    constexpr int kBlockRows = 1 << (kTileShift + kBlockShift);
    const int rowTop = static_cast<int>(top);
    const int rowBottom = static_cast<int>(bottom);
    for (int by = rowTop / kBlockRows; by <= rowBottom / kBlockRows; ++by) {
        const int r0 = std::max(rowTop, by * kBlockRows);
        const int r1 = std::min(rowBottom, by * kBlockRows + kBlockRows - 1);
        int c0 = 0, c1 = 0;
        columns(r0, r1 + 1, &c0, &c1);
        constexpr int kShift = kTileShift + kBlockShift;
        if (m_blocks.allFull(by, c0 >> kShift, c1 >> kShift))
            continue;
        for (int ty = r0 >> kTileShift; ty <= (r1 >> kTileShift); ++ty) {
            if (band)
                columns(std::max(r0, ty << kTileShift), std::min(r1, (ty << kTileShift) + 7) + 1, &c0, &c1);
            if (!m_tiles.allFull(ty, c0 >> kTileShift, c1 >> kTileShift))
                return false;
        }
    }
    return true;
}

} // namespace tk
