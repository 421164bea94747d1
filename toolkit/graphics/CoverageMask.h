#pragma once

#include "toolkit/graphics/AlphaColor.h"
#include "toolkit/graphics/LargePages.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <cstdint>
#include <memory>
#include <vector>

namespace tk {

// The coverage of an area of device pixels by a set of polygons, worked out the way Qt's
// anti-aliased fill with the non-zero rule counts it: each pixel holds the sum of the areas of
// all polygons over it (an area covered twice counts twice), and the pixel shows that sum cut
// off at full coverage. Like Qt's rasterizer, the mask puts every point on a grid of 1/64
// pixel, measures in 1/256 of a pixel, and rounds where an edge crosses a pixel's side down to
// that measure, so that the same outline gives the same sums. Because every polygon adds and
// nothing subtracts, a pixel that is full stays full, so the mask can tell when a polygon would
// change nothing and need not be drawn.
//
// Each polygon is accumulated on its own into a scratch of per-pixel differences and swept at
// once over the rows it touches, so the cost of a polygon grows with its own size only, never
// with how many others cross it.
class CoverageMask {
public:
    // A mask over the device pixels of area, all uncovered.
    explicit CoverageMask(QRect area);
    ~CoverageMask();
    CoverageMask(const CoverageMask&) = delete;
    CoverageMask& operator=(const CoverageMask&) = delete;

    [[nodiscard]] QRect area() const { return m_area; }
    // About what the memory of a mask over an area of that size takes: its coverage and its
    // scratch, without the much smaller records of tiles and rows.
    [[nodiscard]] static std::size_t bytesFor(QSize size);

    // Adds weight times the polygon's area over every pixel (device coordinates; the polygon is
    // closed by its last point joining its first). Either winding counts as positive; parts off
    // the area still count for the pixels beside them (a polygon reaching past the left edge
    // covers the pixels at that edge).
    void addPolygon(const QPointF* points, int count, float weight = 1.0f);
    // The same, for the device rows from firstRow up to (not including) endRow only: the rows'
    // share of the polygon, so that a polygon added in strips of rows covers what it does whole.
    void addPolygon(const QPointF* points, int count, float weight, int firstRow, int endRow);

    // From now on the mask takes of every polygon only its share of the device rows from
    // firstRow up to (not including) endRow, and its looks count the other rows as full: nothing
    // can show there. A stroke worked out on several threads by bands of rows gives each band's
    // mask its own rows. At first a mask keeps all the rows of its area.
    void keepToRows(int firstRow, int endRow);

    // True when every pixel within reach of the polyline through the points (device
    // coordinates) is already full, so that no polygon within that reach of it can change the
    // mask. It looks by tiles of 4 x 4 pixels: near a pixel not full, or left or right of the
    // area, the answer is false; rows above and below the rows kept count as full.
    // A quick look goes by boxes of tiles along the points only, counted among the tiles that
    // were not full at the last count, and may answer false where a close look finds every
    // pixel full.
    enum class Look { Quick, Close };
    [[nodiscard]] bool isFullAround(const QPointF* points, int count, double reach, Look look = Look::Close);

    // Adds the coverage of another mask over the same area, as if its polygons had been added
    // to this one (sums cut off at full coverage, in whatever order they come), and leaves the
    // other as a new mask. A stroke worked out in parts on several threads, each part in a mask
    // of its own, so comes to the same pixels as worked out in one.
    void absorb(CoverageMask& other);

    // The part of the area any polygon touched (device coordinates); empty before any.
    [[nodiscard]] QRect touched() const;

    // The coverage of a device pixel from 0 to 255, as an 8-bit rasterizer rounds it: the
    // covered area in 256ths, rounded down, full at 255.
    [[nodiscard]] int coverage8(int x, int y) const;

    // The touched part as a premultiplied picture of the colour at each pixel's coverage, for
    // laying over the device at touched().topLeft() with source-over.
    [[nodiscard]] QImage toImage(AlphaColor color) const;

    // Lays the colour at each pixel's coverage over the image's pixels (source-over, as Qt
    // blends an anti-aliased fill), within clip; the mask's area is in the image's pixels.
    // The image must hold premultiplied 32-bit pixels (ARGB32_Premultiplied or RGB32).
    void blendOnto(QImage& image, const QRect& clip, AlphaColor color) const;

private:
    void addEdge(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::int64_t weight,
                 std::int64_t rowsTop, std::int64_t rowsBottom);
    void addRowPart(int row, std::int64_t xa, std::int64_t ya, std::int64_t xb, std::int64_t yb, std::int64_t weight);
    void addCellPart(std::int64_t* acc, int column, std::int64_t fx1, std::int64_t fx2, std::int64_t dy,
                     std::int64_t weight);
    void sweepRows();
    [[nodiscard]] bool rowsFull(int r0, int r1, int c0, int c1) const;
    [[nodiscard]] bool toKeptRows(double& top, double& bottom) const;
    [[nodiscard]] bool isFullAlong(QPointF a, QPointF b, double reach) const;
    void countNotFullTiles();
    [[nodiscard]] bool tilesFullIn(double left, double top, double right, double bottom) const;
    [[nodiscard]] bool isFullWithin(QPointF a, QPointF b, double reach, bool asBox) const;
    void markFull(int x, int y);

    // The mask's memory, kept between masks of the same thread: a repaint after each change of
    // colour or width would otherwise spend longer clearing fresh memory than drawing. The
    // scratch and the row spans are left as they were found after every polygon, the coverage
    // and the tiles are cleared where they were touched when the mask ends.
    struct Buffers {
        // per pixel, in 1/(256 * 512) of a pixel, clamped to full
        std::vector<std::int32_t, LargePageAllocator<std::int32_t>> coverage;
        // per-pixel differences of the polygon being added
        std::vector<std::int64_t, LargePageAllocator<std::int64_t>> scratch;
        std::vector<int> rowFirst;          // per row, the first and last scratch column touched
        std::vector<int> rowLast;
        std::vector<std::uint8_t> tileFullPixels; // full pixels per tile of 4 x 4
        std::vector<std::uint64_t> tileFull;      // one bit per full tile
        std::vector<std::uint8_t> blockFullTiles; // full tiles per block of 8 x 8 tiles (32 x 32 pixels)
        std::vector<std::uint64_t> blockFull;       // one bit per full block
        std::vector<std::int32_t> notFullTiles;   // per tile corner, the tiles above and left of it not full
        std::vector<int> blockRowFirst;            // per band of 32 rows, the columns a polygon reaches
        std::vector<int> blockRowLast;
        std::vector<int> tileRowFirst;            // per band of 4 rows, the columns a polygon reaches
        std::vector<int> tileRowLast;
        std::vector<std::int64_t> pointsX;        // the polygon being added, in 1/256 pixel
        std::vector<std::int64_t> pointsY;
        bool inUse = false;
    };
    static Buffers& threadBuffers();

    QRect m_area;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0; // scratch row length: two columns past the right edge
    std::unique_ptr<Buffers> m_own; // when the thread's buffers are taken by another mask
    Buffers* m_buffers = nullptr;
    std::int32_t* m_coverage = nullptr;
    std::int64_t* m_scratch = nullptr;
    int* m_rowFirst = nullptr;
    int* m_rowLast = nullptr;
    int m_firstRow = 0; // rows the polygon being added touched
    int m_lastRow = -1;
    int m_keptTop = 0; // the rows kept, in mask coordinates
    int m_keptEnd = 0;
    int m_minX = 0; // touched() in mask coordinates
    int m_minY = 0;
    int m_maxX = -1;
    int m_maxY = -1;

    // A pixel shows its area (in 1/(256 * 512) of a pixel) in 256ths rounded up, the way round
    // Qt's outlines of strokes wind, 256 showing as 255; so a pixel past 254/256 shows as fully
    // covered and can take no more.
    static constexpr std::int32_t kShownFull = 254 * 512 + 1;
    static constexpr int kTileShift = 2;
    static constexpr int kBlockShift = 3;
    // Full cells at one scale, each holding square parts of the scale below (pixels, or tiles):
    // how many of a cell's parts are full, and one bit per full cell.
    struct FullCells {
        int across = 0;
        int down = 0;
        int words = 0; // bit words per row of cells
        int shift = 3; // a cell holds 1 << shift parts across and down
        std::uint8_t* fullParts = nullptr;
        std::uint64_t* bits = nullptr;

        // Cells over partsAcross x partsDown parts, kept in the buffers given.
        void setUp(int partsAcross, int partsDown, int partsShift, std::vector<std::uint8_t>& counts,
                   std::vector<std::uint64_t>& bitWords);
        void clear();
        // Counts one more full part of the cell; true when that makes the cell full.
        bool addFullPart(int cx, int cy, int partsAcross, int partsDown);
        [[nodiscard]] bool isFull(int cx, int cy) const
        {
            return ((bits[std::ptrdiff_t(cy) * words + (cx >> 6)] >> (cx & 63)) & 1U) != 0;
        }
        // Whether cells cx0 to cx1 of row cy are all full.
        [[nodiscard]] bool allFull(int cy, int cx0, int cx1) const;
    };
    FullCells m_tiles;  // of 4 x 4 pixels: small enough that a stroke along what is full
                        // is seldom held back by the tiles it shares with pixels not full
    FullCells m_blocks; // of 8 x 8 tiles
    std::int32_t* m_notFullTiles = nullptr;
    int m_tilesFullSinceCount = 0;
    bool m_notFullCounted = false;
    int* m_blockRowFirst = nullptr;
    int* m_blockRowLast = nullptr;
    int* m_tileRowFirst = nullptr;
    int* m_tileRowLast = nullptr;
};

} // namespace tk
