// How the mask keeps track of its full pixels, and the looks that tell where nothing more can
// show: by tiles of 4 x 4 pixels, by blocks of 8 x 8 tiles, and by a count of the tiles not full
// that tells of any box of tiles at once whether it is all full.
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

// Whether every pixel of rows r0 up to r1 (within one band of tile rows) and columns c0 to c1 is full.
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

void CoverageMask::FullCells::setUp(int partsAcross, int partsDown, int partsShift, std::vector<std::uint8_t>& counts,
                                     std::vector<std::uint64_t>& bitWords)
{
    shift = partsShift;
    across = (partsAcross + (1 << shift) - 1) >> shift;
    down = (partsDown + (1 << shift) - 1) >> shift;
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
    const int partsW = std::min(1 << shift, partsAcross - (cx << shift));
    const int partsH = std::min(1 << shift, partsDown - (cy << shift));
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
    ++m_tilesFullSinceCount;
    m_blocks.addFullPart(tx >> kBlockShift, ty >> kBlockShift, m_tiles.across, m_tiles.down);
}


void CoverageMask::countNotFullTiles()
{
    // A table of sums over the tiles: at each tile corner, how many tiles above and left of it
    // are not full, so that any box of tiles is counted from its four corners. As tiles only ever
    // become full, a count taken earlier never overstates what is full.
    const int w = m_tiles.across;
    const int h = m_tiles.down;
    std::int32_t* row = m_notFullTiles;
    std::fill_n(row, w + 1, 0);
    for (int ty = 0; ty < h; ++ty) {
        const std::int32_t* above = row;
        row += w + 1;
        row[0] = 0;
        std::int32_t inRow = 0;
        for (int tx = 0; tx < w; ++tx) {
            inRow += m_tiles.isFull(tx, ty) ? 0 : 1;
            row[tx + 1] = above[tx + 1] + inRow;
        }
    }
    m_tilesFullSinceCount = 0;
    m_notFullCounted = true;
}

// Cuts the rows from top to bottom (mask coordinates, top <= bottom) down to the rows kept; false
// when none of them is left.
inline bool CoverageMask::toKeptRows(double& top, double& bottom) const
{
    if (m_keptEnd <= m_keptTop || bottom < double(m_keptTop) || top >= double(m_keptEnd))
        return false;
    // Only the rows the coordinates fall in count from here on.
    top = std::max(top, double(m_keptTop));
    bottom = std::min(bottom, double(m_keptEnd - 1));
    return true;
}

// Whether the tiles under the box from (left, top) to (right, bottom) (mask coordinates) were all
// full at the last count; a box reaching left or right off the area is not.
inline bool CoverageMask::tilesFullIn(double left, double top, double right, double bottom) const
{
    if (!(left >= 0.0 && right < double(m_width) && top <= bottom))
        return false;
    if (!toKeptRows(top, bottom))
        return true;
    const int stride = m_tiles.across + 1;
    const int tx0 = static_cast<int>(left) >> kTileShift;
    const int tx1 = (static_cast<int>(right) >> kTileShift) + 1;
    const std::int32_t* above = m_notFullTiles + std::ptrdiff_t(static_cast<int>(top) >> kTileShift) * stride;
    const std::int32_t* below = m_notFullTiles + std::ptrdiff_t((static_cast<int>(bottom) >> kTileShift) + 1) * stride;
    return below[tx1] - below[tx0] - above[tx1] + above[tx0] == 0;
}

bool CoverageMask::isFullAlong(QPointF a, QPointF b, double reach) const
{
    // Only the segment's part within reach of the rows kept counts (a row more each way, so
    // that rounding leaves nothing out).
    const double above = double(m_keptTop) - reach - 1.0;
    const double below = double(m_keptEnd) + reach + 1.0;
    if (std::min(a.y(), b.y()) < above || std::max(a.y(), b.y()) > below) {
        const double dy = b.y() - a.y();
        double t0 = (above - a.y()) / dy;
        double t1 = (below - a.y()) / dy;
        if (t0 > t1)
            std::swap(t0, t1);
        t0 = std::max(t0, 0.0);
        t1 = std::min(t1, 1.0);
        if (!(t0 <= t1))
            return t0 > t1; // wholly above or below them; not a number: no answer
        const QPointF ab = b - a;
        const QPointF from = a + ab * t0;
        b = a + ab * t1;
        a = from;
    }
    // The box around the whole segment first, which settles a segment amid full tiles at once.
    // Where that fails, most often a tile not full lies near one of its ends; else the boxes
    // around its parts of at most kPart pixels across and down tell, so that a long slanting
    // segment near pixels not full is not held back by the corners of its box.
    constexpr double kPart = 32.0;
    auto boxFull = [&](QPointF p, QPointF q) {
        return tilesFullIn(std::min(p.x(), q.x()) - reach, std::min(p.y(), q.y()) - reach,
                           std::max(p.x(), q.x()) + reach, std::max(p.y(), q.y()) + reach);
    };
    if (boxFull(a, b))
        return true;
    if (!boxFull(a, a) || !boxFull(b, b))
        return false;
    const QPointF ab = b - a;
    const double span = std::max(std::abs(ab.x()), std::abs(ab.y()));
    if (!(span > kPart && span < double(m_width + m_height)))
        return false;
    const int parts = static_cast<int>(std::ceil(span / kPart));
    QPointF p = a;
    for (int i = 1; i <= parts; ++i) {
        const QPointF q = i == parts ? b : a + ab * (double(i) / parts);
        if (!boxFull(p, q))
            return false;
        p = q;
    }
    return true;
}

bool CoverageMask::isFullAround(const QPointF* points, int count, double reach, Look look)
{
    if (count < 1 || !(reach >= 0.0))
        return false;
    const QPointF origin(m_area.left(), m_area.top());
    // Nothing can show from points whose reach lies wholly above or below the rows kept.
    double top = points[0].y(), bottom = top;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, points[i].y());
        bottom = std::max(bottom, points[i].y());
    }
    top += -reach - origin.y();
    bottom += reach - origin.y();
    if (top <= bottom && !toKeptRows(top, bottom))
        return true;
    // First the quick look along the points by boxes of tiles counted full.
    if (m_tilesFullSinceCount > std::max(16, m_tiles.across * m_tiles.down / 64))
        countNotFullTiles();
    if (m_notFullCounted) {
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
    double top = std::min(a.y(), b.y()) - reach;
    double bottom = std::max(a.y(), b.y()) + reach;
    const double left = std::min(a.x(), b.x()) - reach;
    const double right = std::max(a.x(), b.x()) + reach;
    if (!(left >= 0.0 && right < double(m_width) && top <= bottom))
        return false;
    if (!toKeptRows(top, bottom))
        return true;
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
                columns(std::max(r0, ty << kTileShift), std::min(r1, ((ty + 1) << kTileShift) - 1) + 1, &c0, &c1);
            if (!m_tiles.allFull(ty, c0 >> kTileShift, c1 >> kTileShift))
                return false;
        }
    }
    return true;
}

} // namespace tk
