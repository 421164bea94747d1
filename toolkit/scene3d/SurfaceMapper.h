#pragma once

#include "toolkit/graphics/AlphaColor.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tk {

// Which parts of a surface hold anything but its fill colour, kept per block of 4 x 4 texels,
// so that a draw of the surface can pass over the parts that hold only the fill. Brought up to
// date block by block where the surface was repainted.
class SurfaceOccupancy {
public:
    static constexpr int BlockSize = 4;

    // Looks again at the blocks that meet part (in surface pixels) of surface, whose fill is the
    // premultiplied texel value fill; all blocks when the surface's size or the fill changed.
    void update(const QImage& surface, std::uint32_t fill, const QRect& part);

    // The premultiplied texel value the blocks were compared with.
    [[nodiscard]] std::uint32_t fill() const { return m_fill; }
    [[nodiscard]] QSize size() const { return m_size; }
    // True when every texel from (left, top) to (right, bottom), both included and cut to the
    // surface, holds the fill.
    [[nodiscard]] bool holdsOnlyFill(int left, int top, int right, int bottom) const;
    // True when the blocks of the four texels (x0 or x1, y0 or y1) hold only the fill; all four
    // must lie on the surface. Four reads, for the texels one bilinear sample mixes.
    [[nodiscard]] bool cornersHoldOnlyFill(int x0, int x1, int y0, int y1) const
    {
        const std::uint8_t* top = m_occupied.data() + std::size_t(y0 / BlockSize) * std::size_t(m_columns);
        const std::uint8_t* bottom = m_occupied.data() + std::size_t(y1 / BlockSize) * std::size_t(m_columns);
        return (top[x0 / BlockSize] | top[x1 / BlockSize] | bottom[x0 / BlockSize] | bottom[x1 / BlockSize]) == 0;
    }

private:
    void rebuildSums();

    QSize m_size;
    std::uint32_t m_fill = 0;
    int m_columns = 0;
    int m_rows = 0;
    // One flag per block, row by row: 1 when some texel of it differs from the fill.
    std::vector<std::uint8_t> m_occupied;
    // Sums of the flags over the blocks above and left of each corner, (m_columns + 1) per row,
    // so that any rectangle of blocks is asked about in four reads.
    std::vector<int> m_sums;
};

// How a surface is to be drawn by drawSurface.
struct SurfaceDraw {
    // Where the surface's corners land in the target, in the order top-left (surface pixel
    // (0, 0)), top-right, bottom-right, bottom-left. The quad must be convex, as every projection
    // of a rectangle lying wholly in front of a camera is.
    std::array<QPointF, 4> corners;
    float opacity = 1.0f;
    // Multiplies the surface channel by channel; white leaves it as it is.
    AlphaColor modulation = claWhite;
    // The premultiplied pixel value every pixel of the target still holds, when nothing has been
    // drawn over its clear yet; lets the draw pass over the parts of the surface that hold only
    // that value.
    std::optional<std::uint32_t> untouchedTarget = std::nullopt;
    // Which parts of the surface hold only its fill; required for the passing over.
    const SurfaceOccupancy* occupancy = nullptr;
};

// Draws surface through the projective transform that takes its rectangle to draw.corners:
// every target pixel whose centre lies inside the quad is mapped back to the surface and
// sampled bilinearly (texel centres at half pixels, edges clamped), multiplied by the modulation
// and the opacity, and laid over the target (source over). Both images must be in the
// premultiplied 32-bit format. Returns how many target pixels were sampled and laid over; with
// draw.untouchedTarget and draw.occupancy, those whose texels hold only the fill may be passed
// over instead.
//
// This replaces QPainter's perspective drawImage for the 3D layer: the raster engine fetches
// and blends such a draw through its generic span functions, 11 to 13 ms for a 1920 x 1080 frame
// on one core, and it cannot know that most of the layer's surface is its plain fill.
std::int64_t drawSurface(QImage& target, const QImage& surface, const SurfaceDraw& draw);

} // namespace tk
