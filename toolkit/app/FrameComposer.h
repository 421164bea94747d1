#pragma once

#include <QImage>
#include <QRegion>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

class QPainter;

namespace tk {

class TControl;
class TTreeObject;

// Composes the window's frames around one control whose own look changes often by itself (a 3D
// view showing an animation). What is painted over that look, the control's own children and the
// window's controls after it, is kept as pictures, painted again only where one of those controls
// asked for it; each frame draws them over the new look. Beneath an opaque live look nothing is
// painted at all. The window's first frame paints the controls straight over the look and the
// pictures are made with the next one, so the first frame costs no more than painting every
// control once.
//
// Painting controls over a look of colour F gives, per channel, base + F * scale / 255, where
// base is what they give over black and base + scale what they give over white, up to the
// rounding of each blend. So a kept picture is those two paints, and a frame multiplies the look
// by the scale and adds the base, rounded as Qt rounds a blend. Where one translucent layer lies
// over the look this is exactly what painting the controls again gives, and where a few do it is
// within 1 per channel. A control that is translucent as a whole paints many layers at its
// opacity (a data grid, a memo over the view), and so does a control with a glow around it (a
// band of translucent rings); such a control is painted anew over each frame, and the controls
// after it form a picture of their own.
class FrameComposer {
public:
    FrameComposer();
    ~FrameComposer();

    // Something other than the live look changed in this part of the client area. The changes
    // are gathered until the next frame, which hands each kept run those that reach it.
    void invalidate(const QRect& rect);

    // Paints the `dirty` part of a window whose top-level children are `controls`, in paint
    // order, `live` among them; `clientSize` is the window's client size.
    void paint(QPainter& painter, const QRegion& dirty, const std::vector<TTreeObject*>& controls, TControl& live,
               QSize clientSize);

    // Whether the last frame made pictures and a kept run still has its own to make, which the
    // next frame makes.
    [[nodiscard]] bool picturesPending() const;

    // How many times a part of a kept picture over the live look was painted again.
    [[nodiscard]] int overRepaints() const { return m_overRepaints; }

private:
    // The kept picture of the controls from `first` up to `end` (and, for the first one, the live
    // control's children), or one control at `first` painted anew over each frame.
    struct Kept {
        std::size_t first = 0;
        std::size_t end = 0;
        bool withLiveChildren = false;
        bool paintedAnew = false;
        // Kept runs: painted straight over the look in the window's first frame, pictures from
        // the next one on (fresh: made, not painted yet).
        enum State { Unpainted, PaintedOnce, Fresh, Pictured } state = Unpainted;
        QImage base;
        QImage scale;
        // Parts, in client coordinates, that no longer show what the controls paint.
        QRegion stale;
        // Per tile of kTile x kTile device pixels: whether the controls paint nothing there, the
        // same base and scale throughout (its pixel's values kept beside) or pixels that differ.
        std::vector<std::uint8_t> filled;
        std::vector<std::uint32_t> tileBase;
        std::vector<std::uint32_t> tileScale;
        // The tiles that are not empty, in client coordinates, once worked out.
        QRegion occupied;
        bool occupiedKnown = false;
    };

    void arrange(const QPainter& painter, const std::vector<TTreeObject*>& controls, TControl& live,
                 std::size_t liveIndex, QSize clientSize);
    void makePictures(Kept& kept);
    // Where a change can alter what a kept run shows: where its controls can paint now and
    // where its pictures hold something from before.
    [[nodiscard]] QRegion reach(Kept& kept, const std::vector<TTreeObject*>& controls, const TControl& live) const;
    void repaint(Kept& kept, const QRegion& part, const std::vector<TTreeObject*>& controls, TControl& live);
    void updateOccupancy(Kept& kept, const QRect& devicePart) const;
    // Draws the pictures over the look in `part`, in device pixels of the client area.
    void draw(QPainter& painter, const Kept& kept, const QRect& part) const;
    // The image the painter paints into, when the pictures can be composed into its pixels
    // directly (a window's raster backing store, an offscreen image).
    [[nodiscard]] QImage* targetImage(const QPainter& painter) const;
    static void composeOver(QImage& target, QPoint offset, const Kept& kept, const QRect& devicePart);
    static void composeUniform(QImage& target, QPoint offset, std::uint32_t base, std::uint32_t scale,
                               const QRect& devicePart);
    // The device pixels a part of the client area touches, each once.
    [[nodiscard]] QRegion toDevice(const QRegion& logical) const;
    // The device pixels a paint of `dirty` painted again.
    [[nodiscard]] QRegion paintedPixels(const QPainter& painter, const QRegion& dirty) const;
    // Whether the client area is a whole number of device pixels: fresh pictures then start
    // as pictures of nothing.
    [[nodiscard]] bool wholePixels() const { return m_ratio == std::floor(m_ratio); }

    static constexpr int kTile = 16;
    // A gathered change of more rectangles than this is taken as its bounding rectangle: a load
    // asks for thousands of small repaints between two frames.
    static constexpr int kMaxChangedRects = 32;
    // A repainted region of up to this many rectangles is painted rectangle by rectangle.
    static constexpr int kMaxSeparateParts = 8;
    static constexpr std::uint8_t kEmptyTile = 0;
    static constexpr std::uint8_t kUniformTile = 1;
    static constexpr std::uint8_t kMixedTile = 2;

    const TControl* m_live = nullptr;
    qreal m_ratio = 1.0;
    QSize m_deviceSize;
    int m_tileColumns = 0;
    int m_tileRows = 0;
    // Kept pictures and controls painted anew, in paint order.
    std::vector<Kept> m_layers;
    // What changed since the last frame, not handed to the kept runs yet.
    QRegion m_changed;
    // Pictures of runs that were arranged anew, reused for the new runs' pictures of the same
    // size; given back once every run has its own.
    std::vector<QImage> m_spare;
    int m_overRepaints = 0;
    bool m_painted = false;
    bool m_madePictures = false;
};

} // namespace tk
