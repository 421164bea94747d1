#include "toolkit/graphics/CoverageMask.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tk {

namespace {

// Lengths are counted in 1/256 of a pixel and areas in 1/(256 * 512) of one, as Qt's
// rasterizer counts them; a full pixel holds kFullArea.
constexpr int kSub = 256;
constexpr std::int64_t kAreaPerCover = 512;
constexpr std::int32_t kFullArea = kSub * kAreaPerCover;

// Points further off the area than this many pixels are moved in to it; far enough out that the
// part of any edge within the area stays where it was for every purpose of drawing.
constexpr double kFarOff = 1 << 22;

// Each channel of a premultiplied pixel times a / 255, rounded as the raster blends do.
std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t t = (x & 0xFF00FFU) * a;
    t = ((t + ((t >> 8) & 0xFF00FFU) + 0x800080U) >> 8) & 0xFF00FFU;
    x = ((x >> 8) & 0xFF00FFU) * a;
    x = (x + ((x >> 8) & 0xFF00FFU) + 0x800080U) & 0xFF00FF00U;
    return x | t;
}

// The coverage an 8-bit rasterizer shows for an area: Qt's takes the magnitude of the area
// rounded down, and the outlines of its strokes wind negatively, so it is rounded up here.
int toCoverage8(std::int32_t area)
{
    return area <= 0 ? 0 : std::min(255, static_cast<int>((area + 511) >> 9));
}

// The premultiplied colour at each 8-bit coverage.
class ColourAtCoverage {
public:
    explicit ColourAtCoverage(AlphaColor color)
    {
        const std::uint32_t premultiplied = qPremultiply(color);
        for (std::uint32_t c = 0; c < 256; ++c)
            m_pixel[c] = byteMul(premultiplied, c);
    }
    std::uint32_t operator[](int coverage) const { return m_pixel[coverage]; }

private:
    std::uint32_t m_pixel[256];
};

// a / b rounded down, for b > 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b) != 0 && a < 0)
        --q;
    return q;
}

// The pixel column of a coordinate in 1/256 pixel, clamped to int's range.
int columnOf(std::int64_t x)
{
    return static_cast<int>(std::clamp<std::int64_t>(x >> 8, INT_MIN / 2, INT_MAX / 2));
}



// A coordinate on Qt's grid of 1/64 pixel, counted in 1/256 of a pixel from origin.
std::int64_t toSub(double v, int origin)
{
    // Shifted up to be positive, truncation rounds down; the shift is exact in a double.
    constexpr double kShift = 1LL << 31;
    const double scaled = std::clamp(v - origin, -kFarOff, kFarOff) * 64.0 + 0.5 + kShift;
    return (static_cast<std::int64_t>(scaled) - static_cast<std::int64_t>(kShift)) * 4;
}

} // namespace

CoverageMask::Buffers& CoverageMask::threadBuffers()
{
    thread_local Buffers buffers;
    return buffers;
}

std::size_t CoverageMask::bytesFor(QSize size)
{
    const auto width = static_cast<std::size_t>(std::max(0, size.width()));
    const auto height = static_cast<std::size_t>(std::max(0, size.height()));
    return width * height * sizeof(std::int32_t) + (width + 2) * height * sizeof(std::int64_t);
}

CoverageMask::CoverageMask(QRect area)
    : m_area(area.isValid() ? area : QRect())
    , m_width(std::max(0, m_area.width()))
    , m_height(std::max(0, m_area.height()))
    , m_stride(m_width + 2)
    , m_keptEnd(m_height)
    , m_minX(m_width)
    , m_minY(m_height)
{
    Buffers& shared = threadBuffers();
    if (shared.inUse) {
        m_own = std::make_unique<Buffers>();
        m_buffers = m_own.get();
    } else {
        m_buffers = &shared;
    }
    Buffers& b = *m_buffers;
    b.inUse = true;
    const std::size_t pixels = std::size_t(m_width) * std::size_t(m_height);
    const std::size_t cells = std::size_t(m_stride) * std::size_t(m_height);
    // Growing adds cleared entries; what is there already was cleared when the last mask ended.
    if (b.coverage.size() < pixels)
        b.coverage.resize(pixels, 0);
    if (b.scratch.size() < cells)
        b.scratch.resize(cells, 0);
    if (b.rowFirst.size() < std::size_t(m_height)) {
        b.rowFirst.resize(std::size_t(m_height), INT_MAX);
        b.rowLast.resize(std::size_t(m_height), -1);
    }
    m_tiles.setUp(m_width, m_height, kTileShift, b.tileFullPixels, b.tileFull);
    m_blocks.setUp(m_tiles.across, m_tiles.down, kBlockShift, b.blockFullTiles, b.blockFull);
    const std::size_t tileCorners = std::size_t(m_tiles.across + 1) * std::size_t(m_tiles.down + 1);
    if (b.notFullTiles.size() < tileCorners)
        b.notFullTiles.resize(tileCorners);
    if (b.blockRowFirst.size() < std::size_t(m_blocks.down)) {
        b.blockRowFirst.resize(std::size_t(m_blocks.down));
        b.blockRowLast.resize(std::size_t(m_blocks.down));
    }
    if (b.tileRowFirst.size() < std::size_t(m_tiles.down)) {
        b.tileRowFirst.resize(std::size_t(m_tiles.down));
        b.tileRowLast.resize(std::size_t(m_tiles.down));
    }
    m_coverage = b.coverage.data();
    m_scratch = b.scratch.data();
    m_rowFirst = b.rowFirst.data();
    m_rowLast = b.rowLast.data();
    m_notFullTiles = b.notFullTiles.data();
    m_blockRowFirst = b.blockRowFirst.data();
    m_blockRowLast = b.blockRowLast.data();
    m_tileRowFirst = b.tileRowFirst.data();
    m_tileRowLast = b.tileRowLast.data();
}

CoverageMask::~CoverageMask()
{
    for (int y = m_minY; y <= m_maxY; ++y)
        std::fill_n(m_coverage + std::ptrdiff_t(y) * m_width + m_minX, m_maxX - m_minX + 1, 0);
    m_tiles.clear();
    m_blocks.clear();
    m_buffers->inUse = false;
}

void CoverageMask::addPolygon(const QPointF* points, int count, float weight)
{
    addPolygon(points, count, weight, m_area.top(), m_area.top() + m_height);
}

void CoverageMask::keepToRows(int firstRow, int endRow)
{
    m_keptTop = std::clamp(firstRow - m_area.top(), 0, m_height);
    m_keptEnd = std::clamp(endRow - m_area.top(), m_keptTop, m_height);
}

void CoverageMask::addPolygon(const QPointF* points, int count, float weight, int firstRow, int endRow)
{
    firstRow = std::max(firstRow - m_area.top(), m_keptTop);
    endRow = std::min(endRow - m_area.top(), m_keptEnd);
    if (firstRow >= endRow)
        return;
    if (count < 3 || m_width == 0 || m_height == 0 || !(weight >= 1.0f))
        return;
    m_buffers->pointsX.resize(std::size_t(count));
    m_buffers->pointsY.resize(std::size_t(count));
    std::int64_t* xs = m_buffers->pointsX.data();
    std::int64_t* ys = m_buffers->pointsY.data();
    // On the grid many points of a dense outline fall together, and an edge out to a point and
    // straight back adds nothing (both ways round to the same crossings): such points are left
    // out before any edge is walked.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].x()) || !std::isfinite(points[i].y()))
            return;
        const std::int64_t x = toSub(points[i].x(), m_area.left());
        const std::int64_t y = toSub(points[i].y(), m_area.top());
        if (n > 0 && xs[n - 1] == x && ys[n - 1] == y)
            continue;
        if (n > 1 && xs[n - 2] == x && ys[n - 2] == y) {
            --n;
            continue;
        }
        xs[n] = x;
        ys[n] = y;
        ++n;
    }
    while (n > 1 && xs[n - 1] == xs[0] && ys[n - 1] == ys[0])
        --n;
    count = n;
    if (count < 3)
        return;
    // The sign of the area decides which way round the polygon runs; its edges are counted so
    // that the inside comes out positive either way.
    std::int64_t twiceArea = 0;
    for (int i = 0; i < count; ++i) {
        const int j = i + 1 < count ? i + 1 : 0;
        twiceArea += xs[i] * ys[j] - xs[j] * ys[i];
    }
    if (twiceArea == 0)
        return;
    const auto times = static_cast<std::int64_t>(std::lround(weight));
    const std::int64_t signedWeight = twiceArea > 0 ? -times : times;
    const std::int64_t clipTop = std::int64_t(firstRow) * kSub;
    const std::int64_t clipBottom = std::int64_t(endRow) * kSub;
    std::int64_t xMin = xs[0], xMax = xs[0], yMin = ys[0], yMax = ys[0];
    for (int i = 1; i < count; ++i) {
        xMin = std::min(xMin, xs[i]);
        xMax = std::max(xMax, xs[i]);
        yMin = std::min(yMin, ys[i]);
        yMax = std::max(yMax, ys[i]);
    }
    yMin = std::max(yMin, clipTop);
    yMax = std::min(yMax, clipBottom);
    if (yMin >= yMax)
        return;
    // The polygon is drawn only in the bands of tile rows where some pixel it reaches is not full
    // yet: elsewhere it would change nothing. Rows are exact cuts of its edges.
    const int tileTop = static_cast<int>(yMin >> 8) >> kTileShift;
    const int tileBottom = static_cast<int>((yMax - 1) >> 8) >> kTileShift;
    int* reachFirst = m_tileRowFirst;
    int* reachLast = m_tileRowLast;
    // For a polygon of many edges (a run of short segments) the box is close enough; for one of
    // few (a long band) each band of rows takes the columns its edges reach there.
    if (tileBottom - tileTop < 2 || count > 16) {
        const int c0 = columnOf(xMin) - 1;
        const int c1 = columnOf(xMax) + 1;
        for (int t = tileTop; t <= tileBottom; ++t) {
            reachFirst[t] = c0;
            reachLast[t] = c1;
        }
    } else {
        for (int t = tileTop; t <= tileBottom; ++t) {
            reachFirst[t] = INT_MAX;
            reachLast[t] = INT_MIN;
        }
        // The columns the edges reach in each band of rows (1 << shift in 1/256 pixel) from
        // y `from` to `to`.
        auto reachByEdges = [&](int shift, int* first, int* last, std::int64_t from, std::int64_t to) {
            for (int i = 0; i < count; ++i) {
                const int j = i + 1 < count ? i + 1 : 0;
                std::int64_t xa = xs[i], ya = ys[i], xb = xs[j], yb = ys[j];
                if (ya == yb)
                    continue;
                if (ya > yb) {
                    std::swap(xa, xb);
                    std::swap(ya, yb);
                }
                const std::int64_t top = std::max(ya, from);
                const std::int64_t bottom = std::min(yb, to);
                if (top >= bottom)
                    continue;
                const double slope = double(xb - xa) / double(yb - ya);
                const int t1 = static_cast<int>((bottom - 1) >> shift);
                double x = double(xa) + double(top - ya) * slope;
                for (int t = static_cast<int>(top >> shift); t <= t1; ++t) {
                    const std::int64_t yNext = std::min(bottom, (std::int64_t(t) + 1) << shift);
                    const double xNext = double(xa) + double(yNext - ya) * slope;
                    // Truncated, then a column more each way: off by less than the slack.
                    first[t] = std::min(first[t], (static_cast<int>(std::min(x, xNext)) >> 8) - 1);
                    last[t] = std::max(last[t], (static_cast<int>(std::max(x, xNext)) >> 8) + 1);
                    x = xNext;
                }
            }
        };
        constexpr int kTileRowShift = 8 + kTileShift;
        constexpr int kBlockRowShift = kTileRowShift + kBlockShift;
        if (tileBottom - tileTop < 16) {
            reachByEdges(kTileRowShift, reachFirst, reachLast, yMin, yMax);
        } else {
            // A tall polygon (a long band) is first looked at by blocks of rows: its tile
            // rows are worked out only where the blocks it reaches are not all full.
            const int blockTop = tileTop >> kBlockShift;
            const int blockBottom = tileBottom >> kBlockShift;
            int* blockFirst = m_blockRowFirst;
            int* blockLast = m_blockRowLast;
            for (int by = blockTop; by <= blockBottom; ++by) {
                blockFirst[by] = INT_MAX;
                blockLast[by] = INT_MIN;
            }
            reachByEdges(kBlockRowShift, blockFirst, blockLast, yMin, yMax);
            for (int by = blockTop; by <= blockBottom; ++by) {
                if (blockFirst[by] > blockLast[by])
                    continue;
                const int c0 = std::clamp(blockFirst[by], 0, m_width - 1) >> (kTileShift + kBlockShift);
                const int c1 = std::clamp(blockLast[by], 0, m_width - 1) >> (kTileShift + kBlockShift);
                if (m_blocks.allFull(by, c0, c1))
                    continue;
                reachByEdges(kTileRowShift, reachFirst, reachLast, std::max(yMin, std::int64_t(by) << kBlockRowShift),
                             std::min(yMax, (std::int64_t(by) + 1) << kBlockRowShift));
            }
        }
    }
    int bandTop = -1; // the first row of the band of tile rows being gathered for drawing
    int bandEnd = -1;
    auto drawBand = [&] {
        // The sweep looks at every row of the bands; rows no edge reached are passed over.
        m_firstRow = m_lastRow < m_firstRow ? bandTop : std::min(m_firstRow, bandTop);
        m_lastRow = std::max(m_lastRow, bandEnd - 1);
        for (int i = 0; i < count; ++i) {
            const int j = i + 1 < count ? i + 1 : 0;
            addEdge(xs[i], ys[i], xs[j], ys[j], signedWeight, std::int64_t(bandTop) * kSub,
                    std::int64_t(bandEnd) * kSub);
        }
    };
    const int rowTop = static_cast<int>(yMin >> 8);
    const int rowEnd = static_cast<int>((yMax - 1) >> 8) + 1;
    for (int t = tileTop; t <= tileBottom; ++t) {
        const int r0 = std::max(t << kTileShift, rowTop);
        const int r1 = std::min((t + 1) << kTileShift, rowEnd);
        const bool reaches = reachFirst[t] <= reachLast[t];
        if (reaches && !rowsFull(r0, r1, reachFirst[t], reachLast[t])) {
            if (bandEnd != r0) {
                if (bandTop >= 0)
                    drawBand();
                bandTop = r0;
            }
            bandEnd = r1;
        }
    }
    if (bandTop >= 0) {
        drawBand();
        sweepRows();
    }
}

// A part of an edge within one pixel, from fx1 to fx2 across it and dy down it: the pixel gets
// the part of its height times the share of the pixel right of it, every pixel further right
// its whole height, which the sweep carries on.
inline void CoverageMask::addCellPart(std::int64_t* acc, int column, std::int64_t fx1, std::int64_t fx2, std::int64_t dy,
                               std::int64_t weight)
{
    if (dy == 0)
        return;
    if (column < 0) {
        acc[0] += kAreaPerCover * dy * weight;
        return;
    }
    const std::int64_t area = (fx1 + fx2) * dy;
    acc[column] += (kAreaPerCover * dy - area) * weight;
    acc[column + 1] += area * weight;
}

void CoverageMask::addEdge(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::int64_t weight,
                           std::int64_t rowsTop, std::int64_t rowsBottom)
{
    if (y0 == y1)
        return;
    // Edges running down count as +weight to the pixels right of them, edges running up as
    // -weight, so a polygon adds its area to the pixels between its edges. Where an edge
    // crosses a row's border is rounded down to the measure whichever way it runs, as Qt does.
    std::int64_t sign = weight;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        sign = -weight;
    }
    // Most edges of a dense outline lie within one pixel.
    const std::int64_t cellRow = y0 >> 8;
    const std::int64_t column = std::min(x0, x1) >> 8;
    if (y0 >= rowsTop && y1 <= rowsBottom && (y1 - 1) >> 8 == cellRow && std::max(x0, x1) - (column << 8) <= kSub
        && column >= 0 && column < m_width) {
        const int r = static_cast<int>(cellRow);
        const int c = static_cast<int>(column);
        std::int64_t* acc = m_scratch + std::ptrdiff_t(r) * m_stride;
        addCellPart(acc, c, x0 - (column << 8), x1 - (column << 8), y1 - y0, sign);
        m_rowFirst[r] = std::min(m_rowFirst[r], c);
        m_rowLast[r] = std::max(m_rowLast[r], c + 1);
        return;
    }
    const std::int64_t top = std::max(y0, rowsTop);
    const std::int64_t bottom = std::min(y1, rowsBottom);
    if (top >= bottom)
        return;
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    auto xAt = [&](std::int64_t y) {
        if (y == y0)
            return x0;
        if (y == y1)
            return x1;
        return x0 + floorDiv((y - y0) * dx, dy);
    };
    int row = static_cast<int>(top / kSub);
    std::int64_t ya = top;
    std::int64_t xa = xAt(ya);
    std::int64_t border = (std::int64_t(row) + 1) * kSub;
    if (border < bottom) {
        // From one row's border to the next, x moves by kSub * dx / dy: stepped as a whole
        // part and a remainder, it is exactly the rounded-down x at each border.
        const std::int64_t stepNumerator = kSub * dx;
        const std::int64_t step = floorDiv(stepNumerator, dy);
        const std::int64_t stepRest = stepNumerator - step * dy;
        const std::int64_t numerator = (border - y0) * dx;
        std::int64_t whole = floorDiv(numerator, dy);
        std::int64_t rest = numerator - whole * dy;
        while (border < bottom) {
            const std::int64_t xb = x0 + whole;
            addRowPart(row, xa, ya - (border - kSub), xb, kSub, sign);
            ya = border;
            xa = xb;
            ++row;
            border += kSub;
            whole += step;
            rest += stepRest;
            if (rest >= dy) {
                rest -= dy;
                ++whole;
            }
        }
    }
    addRowPart(row, xa, ya - std::int64_t(row) * kSub, xAt(bottom), bottom - std::int64_t(row) * kSub, sign);
}

// One edge's piece within a pixel row, from (xa, ya) to (xb, yb), y counted from the row's top.
// It is walked from left to right through the pixel columns it crosses.
void CoverageMask::addRowPart(int row, std::int64_t xa, std::int64_t ya, std::int64_t xb, std::int64_t yb,
                              std::int64_t weight)
{
    if (xa > xb) {
        // Walked the other way, every part's height changes sign; so does the weight.
        std::swap(xa, xb);
        std::swap(ya, yb);
        weight = -weight;
    }
    std::int64_t* acc = m_scratch + std::ptrdiff_t(row) * m_stride;
    const std::int64_t right = std::int64_t(m_width) * kSub;
    int& first = m_rowFirst[row];
    int& last = m_rowLast[row];
    if (xb > right || xa >= right)
        last = m_width; // the row must be swept to its end
    if (xa == xb) {
        if (xa >= right)
            return;
        const int column = xa < 0 ? -1 : static_cast<int>(xa >> 8);
        addCellPart(acc, column, xa - std::int64_t(column) * kSub, xa - std::int64_t(column) * kSub, yb - ya, weight);
        first = std::min(first, std::max(column, 0));
        last = std::max(last, column + 1);
        return;
    }
    auto yAt = [&](std::int64_t x) { return x == xb ? yb : ya + floorDiv((x - xa) * (yb - ya), xb - xa); };
    std::int64_t x = xa;
    std::int64_t y = ya;
    if (x < 0) {
        // Left of the area every column counts whole for the pixels right of it.
        const std::int64_t to = std::min<std::int64_t>(xb, 0);
        const std::int64_t yTo = yAt(to);
        addCellPart(acc, -1, 0, 0, yTo - y, weight);
        first = 0;
        last = std::max(last, 0);
        x = to;
        y = yTo;
    }
    const std::int64_t end = std::min(xb, right);
    if (x < end)
        first = std::min(first, static_cast<int>(x >> 8));
    while (x < end) {
        const int column = static_cast<int>(x >> 8);
        const std::int64_t columnLeft = std::int64_t(column) * kSub;
        const std::int64_t to = std::min(end, columnLeft + kSub);
        const std::int64_t yTo = yAt(to);
        addCellPart(acc, column, x - columnLeft, to - columnLeft, yTo - y, weight);
        last = std::max(last, column + 1);
        x = to;
        y = yTo;
    }
}


void CoverageMask::sweepRows()
{
    for (int row = m_firstRow; row <= m_lastRow; ++row) {
        int& first = m_rowFirst[row];
        int& last = m_rowLast[row];
        if (last < first) {
            first = INT_MAX;
            last = -1;
            continue;
        }
        std::int64_t* acc = m_scratch + std::ptrdiff_t(row) * m_stride;
        std::int32_t* cov = m_coverage + std::ptrdiff_t(row) * m_width;
        const int end = std::min(last, m_width - 1);
        std::int64_t sum = 0;
        int touchedFirst = INT_MAX;
        int touchedLast = -1;
        for (int x = first; x <= end; ++x) {
            sum += acc[x];
            acc[x] = 0;
            if (sum > 0) {
                const std::int32_t before = cov[x];
                if (before >= kShownFull)
                    continue;
                const std::int32_t after = static_cast<std::int32_t>(std::min<std::int64_t>(kFullArea, before + sum));
                cov[x] = after;
                touchedFirst = std::min(touchedFirst, x);
                touchedLast = x;
                if (after >= kShownFull)
                    markFull(x, row);
            }
        }
        for (int x = end + 1; x <= last; ++x)
            acc[x] = 0;
        first = INT_MAX;
        last = -1;
        if (touchedLast >= 0) {
            m_minX = std::min(m_minX, touchedFirst);
            m_maxX = std::max(m_maxX, touchedLast);
            m_minY = std::min(m_minY, row);
            m_maxY = std::max(m_maxY, row);
        }
    }
    m_firstRow = 0;
    m_lastRow = -1;
}

void CoverageMask::absorb(CoverageMask& other)
{
    Q_ASSERT(other.m_area == m_area);
    if (other.m_area != m_area || &other == this)
        return;
    for (int y = other.m_minY; y <= other.m_maxY; ++y) {
        std::int32_t* from = other.m_coverage + std::ptrdiff_t(y) * m_width;
        std::int32_t* cov = m_coverage + std::ptrdiff_t(y) * m_width;
        int touchedFirst = INT_MAX;
        int touchedLast = -1;
        for (int x = other.m_minX; x <= other.m_maxX; ++x) {
            const std::int32_t add = from[x];
            if (add == 0)
                continue;
            from[x] = 0;
            const std::int32_t before = cov[x];
            if (before >= kShownFull)
                continue;
            const std::int32_t after = std::min(kFullArea, before + add);
            cov[x] = after;
            touchedFirst = std::min(touchedFirst, x);
            touchedLast = x;
            if (after >= kShownFull)
                markFull(x, y);
        }
        if (touchedLast >= 0) {
            m_minX = std::min(m_minX, touchedFirst);
            m_maxX = std::max(m_maxX, touchedLast);
            m_minY = std::min(m_minY, y);
            m_maxY = std::max(m_maxY, y);
        }
    }
    other.m_minX = other.m_width;
    other.m_minY = other.m_height;
    other.m_maxX = -1;
    other.m_maxY = -1;
    other.m_tiles.clear();
    other.m_blocks.clear();
    other.m_tilesFullSinceCount = 0;
    other.m_notFullCounted = false;
}

QRect CoverageMask::touched() const
{
    if (m_maxX < m_minX || m_maxY < m_minY)
        return {};
    return QRect(m_minX + m_area.left(), m_minY + m_area.top(), m_maxX - m_minX + 1, m_maxY - m_minY + 1);
}

int CoverageMask::coverage8(int x, int y) const
{
    x -= m_area.left();
    y -= m_area.top();
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return toCoverage8(m_coverage[std::size_t(y) * std::size_t(m_width) + std::size_t(x)]);
}

QImage CoverageMask::toImage(AlphaColor color) const
{
    const QRect part = touched();
    if (part.isEmpty())
        return {};
    QImage image(part.size(), QImage::Format_ARGB32_Premultiplied);
    const ColourAtCoverage atCoverage(color);
    const int x0 = part.left() - m_area.left();
    const int y0 = part.top() - m_area.top();
    for (int y = 0; y < part.height(); ++y) {
        const std::int32_t* cov = m_coverage + std::ptrdiff_t(y0 + y) * m_width + x0;
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < part.width(); ++x)
            out[x] = atCoverage[toCoverage8(cov[x])];
    }
    return image;
}

void CoverageMask::blendOnto(QImage& image, const QRect& clip, AlphaColor color) const
{
    Q_ASSERT(image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_RGB32);
    const QRect part = touched() & clip & image.rect();
    if (part.isEmpty())
        return;
    const ColourAtCoverage atCoverage(color);
    const int x0 = part.left() - m_area.left();
    const int y0 = part.top() - m_area.top();
    for (int y = 0; y < part.height(); ++y) {
        const std::int32_t* cov = m_coverage + std::ptrdiff_t(y0 + y) * m_width + x0;
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(part.top() + y)) + part.left();
        for (int x = 0; x < part.width(); ++x) {
            const int c = toCoverage8(cov[x]);
            if (c == 0)
                continue;
            const std::uint32_t src = atCoverage[c];
            out[x] = src + byteMul(out[x], 255 - (src >> 24));
        }
    }
}

} // namespace tk
