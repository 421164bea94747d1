#include "toolkit/app/FrameComposer.h"

#include "toolkit/app/DevicePixels.h"
#include "toolkit/graphics/LargePages.h"
#include "toolkit/visual/ChildPainting.h"
#include "toolkit/visual/Control.h"
#include "toolkit/visual/PaintEffect.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tk {

namespace {

// One channel of the look times the scale / 255, rounded as Qt rounds a blend, plus the base.
inline std::uint8_t scaledAndAdded(std::uint8_t look, std::uint8_t scale, std::uint8_t base)
{
    const unsigned m = unsigned(look) * unsigned(scale);
    return static_cast<std::uint8_t>(base + ((m + (m >> 8) + 0x80U) >> 8));
}

void setPaintHints(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
}

// The whole pixels of the client area a control's rectangle covers.
QRect coveredPixels(const TControl& control)
{
    const RectF r = control.absoluteRect();
    const int left = static_cast<int>(std::ceil(r.left));
    const int top = static_cast<int>(std::ceil(r.top));
    const int right = static_cast<int>(std::floor(r.right));
    const int bottom = static_cast<int>(std::floor(r.bottom));
    return right > left && bottom > top ? QRect(left, top, right - left, bottom - top) : QRect();
}

// Whether an effect of the control's own paints over it now.
bool hasOwnActiveEffect(const TTreeObject& object)
{
    return std::any_of(object.children().begin(), object.children().end(), [](const TTreeObject* child) {
        const auto* e = dynamic_cast<const IPaintEffect*>(child);
        return e && e->isEffectActive();
    });
}

} // namespace

FrameComposer::FrameComposer() = default;
FrameComposer::~FrameComposer() = default;

void FrameComposer::invalidate(const QRect& rect)
{
    m_changed += rect;
    if (m_changed.rectCount() > kMaxChangedRects)
        m_changed = m_changed.boundingRect();
}

void FrameComposer::paint(QPainter& painter, const QRegion& dirty, const std::vector<TTreeObject*>& controls,
                          TControl& live, QSize clientSize)
{
    const auto at = std::find(controls.begin(), controls.end(), &live);
    Q_ASSERT_X(at != controls.end(), "FrameComposer::paint", "the live control must be one of the window's controls");
    const auto liveIndex = static_cast<std::size_t>(at - controls.begin());
    arrange(painter, controls, live, liveIndex, clientSize);
    // A kept run's pictures need painting again only where a change reaches its controls or
    // what they painted before; elsewhere they paint nothing, now as then.
    if (!m_changed.isEmpty()) {
        for (Kept& kept : m_layers) {
            if (!kept.paintedAnew)
                kept.stale += kept.state == Kept::Pictured ? m_changed & reach(kept, controls, live) : m_changed;
        }
        m_changed = QRegion();
    }

    // Beneath an opaque look nothing shows; elsewhere the window's background and the controls
    // before the live one are painted as they are.
    QRegion below = dirty;
    if (live.isOpaque() && live.opacity() >= 1.0f && live.scaleX() == 1.0f && live.scaleY() == 1.0f)
        below -= coveredPixels(live);
    if (!below.isEmpty()) {
        painter.save();
        const QRectF reach = clipToDevicePixels(painter, below, Qt::white);
        setPaintHints(painter);
        paintChildControls(painter, controls, 0, liveIndex, reach);
        painter.restore();
    }

    painter.save();
    // Where the dirty part's device pixels let controls paint.
    const QRectF dirtyReach = clipToDevicePixels(painter, dirty);
    setPaintHints(painter);
    live.paintTree(painter, TreePart::Look);
    painter.restore();

    // Making a run's pictures paints its controls twice over the whole window: one frame makes
    // those of one run at most, and the runs still without pictures are painted straight over
    // the look, so that no frame waits for all of them.
    m_madePictures = false;
    // The device pixels the pictures are drawn over, each once.
    const QRegion shown = paintedPixels(painter, dirty);
    for (Kept& kept : m_layers) {
        // The window's first frame paints the controls straight over the look and makes no
        // pictures: it does not wait for them.
        const bool waits = kept.state == Kept::PaintedOnce && m_madePictures;
        if (kept.paintedAnew || kept.state == Kept::Unpainted || waits) {
            painter.save();
            clipToDevicePixels(painter, dirty);
            setPaintHints(painter);
            if (kept.withLiveChildren)
                live.paintTree(painter, TreePart::OverLook);
            paintChildControls(painter, controls, kept.first, kept.end, dirtyReach);
            painter.restore();
            if (!kept.paintedAnew)
                kept.state = Kept::PaintedOnce;
            continue;
        }
        // The pictures are made whole at once, so that the frames after this one draw them as
        // they are.
        if (kept.state == Kept::PaintedOnce) {
            makePictures(kept);
            m_madePictures = true;
        }
        if (kept.state == Kept::Fresh) {
            // Fresh pictures show nothing; the controls are painted where they can paint.
            const QRegion redo = wholePixels() ? kept.stale & reach(kept, controls, live) : kept.stale;
            if (!redo.isEmpty())
                repaint(kept, redo, controls, live);
            kept.stale = QRegion();
        } else if (const QRegion redo = kept.stale & dirty; !redo.isEmpty()) {
            repaint(kept, redo, controls, live);
            kept.stale -= redo;
        }
        kept.state = Kept::Pictured;
        for (const QRect& part : shown)
            draw(painter, kept, part);
    }
    m_painted = true;
    if (std::none_of(m_layers.begin(), m_layers.end(),
                     [](const Kept& kept) { return !kept.paintedAnew && kept.state != Kept::Pictured; }))
        m_spare.clear();
}

QRegion FrameComposer::reach(Kept& kept, const std::vector<TTreeObject*>& controls, const TControl& live) const
{
    if (!kept.occupiedKnown) {
        // Runs of tiles that are not empty, row by row.
        kept.occupied = QRegion();
        for (int ty = 0; ty < m_tileRows; ++ty) {
            const std::size_t rowStart = static_cast<std::size_t>(ty) * static_cast<std::size_t>(m_tileColumns);
            int tx = 0;
            while (tx < m_tileColumns) {
                if (kept.filled[rowStart + static_cast<std::size_t>(tx)] == kEmptyTile) {
                    ++tx;
                    continue;
                }
                int end = tx + 1;
                while (end < m_tileColumns && kept.filled[rowStart + static_cast<std::size_t>(end)] != kEmptyTile)
                    ++end;
                kept.occupied += QRectF(tx * kTile / m_ratio, ty * kTile / m_ratio, (end - tx) * kTile / m_ratio,
                                        kTile / m_ratio)
                                     .toAlignedRect();
                tx = end;
            }
        }
        kept.occupiedKnown = true;
    }
    QRegion r = kept.occupied;
    // Over its look the live control paints its children, and may paint more over them itself
    // or with an effect.
    if (kept.withLiveChildren && live.isVisible()) {
        if (live.paintsOverChildren() || hasOwnActiveEffect(live)) {
            r += live.paintBounds().toQRectF().toAlignedRect();
        } else {
            for (const TTreeObject* child : live.children()) {
                const auto* c = dynamic_cast<const TControl*>(child);
                if (c && c->isVisible())
                    r += live.mapRectToParent(c->paintBounds()).toQRectF().toAlignedRect();
            }
        }
    }
    for (std::size_t i = kept.first; i < kept.end; ++i) {
        const auto* c = dynamic_cast<const TControl*>(controls[i]);
        if (c && c->isVisible())
            r += c->paintBounds().toQRectF().toAlignedRect();
    }
    return r;
}

namespace {

bool hasActiveEffect(const TTreeObject& object)
{
    if (hasOwnActiveEffect(object))
        return true;
    return std::any_of(object.children().begin(), object.children().end(), [](const TTreeObject* child) {
        const auto* c = dynamic_cast<const TControl*>(child);
        return c && c->isVisible() && hasActiveEffect(*c);
    });
}

// Controls that stack many translucent layers: one translucent as a whole paints each of its
// parts at its opacity, and a glow or shadow is a band of translucent rings.
bool paintedAnew(const TTreeObject* object)
{
    const auto* c = dynamic_cast<const TControl*>(object);
    return c && c->isVisible() && (c->opacity() < 1.0f || hasActiveEffect(*c));
}

} // namespace

bool FrameComposer::picturesPending() const
{
    return m_madePictures && std::any_of(m_layers.begin(), m_layers.end(), [](const Kept& kept) {
               return !kept.paintedAnew && kept.state == Kept::PaintedOnce;
           });
}

void FrameComposer::arrange(const QPainter& painter, const std::vector<TTreeObject*>& controls, TControl& live,
                            std::size_t liveIndex, QSize clientSize)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize deviceSize(static_cast<int>(std::ceil(clientSize.width() * ratio)),
                           static_cast<int>(std::ceil(clientSize.height() * ratio)));
    // Runs of kept controls between those painted anew, in paint order.
    std::vector<Kept> layers;
    std::size_t first = liveIndex + 1;
    for (std::size_t i = liveIndex + 1; i <= controls.size(); ++i) {
        if (i < controls.size() && !paintedAnew(controls[i]))
            continue;
        if (i > first || layers.empty()) {
            Kept kept;
            kept.first = first;
            kept.end = i;
            kept.withLiveChildren = layers.empty();
            layers.push_back(std::move(kept));
        }
        if (i < controls.size()) {
            Kept anew;
            anew.first = i;
            anew.end = i + 1;
            anew.paintedAnew = true;
            layers.push_back(std::move(anew));
        }
        first = i + 1;
    }
    const auto sameRuns = [&] {
        if (layers.size() != m_layers.size())
            return false;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            if (layers[i].first != m_layers[i].first || layers[i].end != m_layers[i].end
                || layers[i].paintedAnew != m_layers[i].paintedAnew)
                return false;
        }
        return true;
    };
    if (m_live == &live && m_ratio == ratio && m_deviceSize == deviceSize && sameRuns())
        return;
    if (m_deviceSize != deviceSize || m_ratio != ratio) {
        m_spare.clear();
    } else {
        for (Kept& kept : m_layers) {
            for (QImage* image : {&kept.base, &kept.scale}) {
                if (!image->isNull())
                    m_spare.push_back(std::move(*image));
            }
        }
    }
    m_live = &live;
    m_ratio = ratio;
    m_deviceSize = deviceSize;
    m_tileColumns = (deviceSize.width() + kTile - 1) / kTile;
    m_tileRows = (deviceSize.height() + kTile - 1) / kTile;
    for (Kept& kept : layers) {
        if (kept.paintedAnew)
            continue;
        kept.stale = QRegion(QRect(QPoint(0, 0), clientSize));
        // Only the window's first frame goes without pictures; later the runs change with what
        // the user does, and the frames after that are drawn from pictures at once.
        kept.state = m_painted ? Kept::PaintedOnce : Kept::Unpainted;
    }
    m_layers = std::move(layers);
}

void FrameComposer::makePictures(Kept& kept)
{
    for (QImage* image : {&kept.base, &kept.scale}) {
        if (wholePixels() && !m_spare.empty()) {
            *image = std::move(m_spare.back());
            m_spare.pop_back();
        } else {
            *image = makeLargeImage(m_deviceSize, QImage::Format_ARGB32_Premultiplied);
            image->setDevicePixelRatio(m_ratio);
        }
    }
    // Pictures of nothing: no base and a white scale. Their first frame paints the controls
    // only where they can paint. At a fractional pixel ratio the last row and column of device
    // pixels lie partly outside the client area, and the first frame paints the pictures whole.
    if (wholePixels()) {
        std::memset(kept.base.bits(), 0, static_cast<std::size_t>(kept.base.sizeInBytes()));
        std::memset(kept.scale.bits(), 0xFF, static_cast<std::size_t>(kept.scale.sizeInBytes()));
    }
    const auto tiles = static_cast<std::size_t>(m_tileColumns) * static_cast<std::size_t>(m_tileRows);
    kept.filled.assign(tiles, kEmptyTile);
    kept.tileBase.assign(tiles, 0U);
    kept.tileScale.assign(tiles, 0xFFFFFFFFU);
    kept.occupiedKnown = false;
    kept.state = Kept::Fresh;
}

void FrameComposer::repaint(Kept& kept, const QRegion& part, const std::vector<TTreeObject*>& controls, TControl& live)
{
    ++m_overRepaints;
    // A few parts far apart (a progress bar, a button) are painted one by one, each with only
    // the controls that reach it; the parts do not overlap, so each pixel is painted as once.
    const bool separately = part.rectCount() <= kMaxSeparateParts;
    for (QImage* image : {&kept.base, &kept.scale}) {
        QPainter painter(image);
        const auto paintPart = [&](const QRegion& region) {
            painter.save();
            const QRectF bounds = clipToDevicePixels(painter, region, image == &kept.base ? Qt::black : Qt::white);
            setPaintHints(painter);
            if (kept.withLiveChildren)
                live.paintTree(painter, TreePart::OverLook, bounds);
            paintChildControls(painter, controls, kept.first, kept.end, bounds);
            painter.restore();
        };
        if (separately) {
            for (const QRect& r : part)
                paintPart(QRegion(r));
        } else {
            paintPart(part);
        }
    }
    for (const QRect& d : toDevice(part)) {
        // What painting over white added to painting over black, channel by channel; painting is
        // monotonic in what lies beneath, so it never takes anything away.
        // The base keeps no alpha of its own, so that adding it leaves the look's alpha as it is.
        for (int y = d.top(); y <= d.bottom(); ++y) {
            auto* base = reinterpret_cast<std::uint32_t*>(kept.base.scanLine(y));
            auto* scale = reinterpret_cast<std::uint32_t*>(kept.scale.scanLine(y));
            for (int x = d.left(); x <= d.right(); ++x) {
                base[x] &= 0x00FFFFFFU;
                scale[x] = 0xFF000000U | ((scale[x] & 0x00FFFFFFU) - base[x]);
            }
        }
        updateOccupancy(kept, d);
    }
    kept.occupiedKnown = false;
}

QRegion FrameComposer::toDevice(const QRegion& logical) const
{
    return touchedDevicePixels(logical, m_ratio) & QRect(QPoint(0, 0), m_deviceSize);
}

QRegion FrameComposer::paintedPixels(const QPainter& painter, const QRegion& dirty) const
{
    QRegion pixels = toDevice(dirty);
    // The window system lets a paint reach only some of the pixels a part touches where the
    // part's edge falls inside a pixel; the look was painted again only on those.
    const QPaintEngine* engine = painter.paintEngine();
    const QRegion system = engine ? engine->systemClip() : QRegion();
    if (!system.isEmpty()) {
        const QTransform t = painter.deviceTransform();
        pixels &= system.translated(-qRound(t.dx()), -qRound(t.dy()));
    }
    return pixels;
}

void FrameComposer::updateOccupancy(Kept& kept, const QRect& devicePart) const
{
    if (devicePart.isEmpty())
        return;
    const int width = m_deviceSize.width(), height = m_deviceSize.height();
    for (int ty = devicePart.top() / kTile; ty <= devicePart.bottom() / kTile; ++ty) {
        for (int tx = devicePart.left() / kTile; tx <= devicePart.right() / kTile; ++tx) {
            // The whole tile is looked at: the part outside the repainted one may hold pixels too.
            const int x0 = tx * kTile, x1 = std::min(width, x0 + kTile);
            const int y0 = ty * kTile, y1 = std::min(height, y0 + kTile);
            const std::uint32_t base0 = reinterpret_cast<const std::uint32_t*>(kept.base.constScanLine(y0))[x0];
            const std::uint32_t scale0 = reinterpret_cast<const std::uint32_t*>(kept.scale.constScanLine(y0))[x0];
            bool uniform = true;
            for (int y = y0; y < y1 && uniform; ++y) {
                const auto* base = reinterpret_cast<const std::uint32_t*>(kept.base.constScanLine(y));
                const auto* scale = reinterpret_cast<const std::uint32_t*>(kept.scale.constScanLine(y));
                for (int x = x0; x < x1 && uniform; ++x)
                    uniform = base[x] == base0 && scale[x] == scale0;
            }
            const auto at = static_cast<std::size_t>(ty) * static_cast<std::size_t>(m_tileColumns) + static_cast<std::size_t>(tx);
            // Where nothing is painted, the base is nothing and the scale white.
            if (uniform && base0 == 0U && scale0 == 0xFFFFFFFFU)
                kept.filled[at] = kEmptyTile;
            else
                kept.filled[at] = uniform ? kUniformTile : kMixedTile;
            kept.tileBase[at] = base0;
            kept.tileScale[at] = scale0;
        }
    }
}

void FrameComposer::draw(QPainter& painter, const Kept& kept, const QRect& part) const
{
    if (part.isEmpty())
        return;
    // Runs of tiles where something is painted over the look, clipped to the part; tiles that
    // are one colour throughout with the same base and scale make one run.
    struct Run {
        QRect rect;
        bool uniform;
        std::uint32_t base;
        std::uint32_t scale;
    };
    std::vector<Run> runs;
    for (int ty = part.top() / kTile; ty <= part.bottom() / kTile; ++ty) {
        const std::size_t rowStart = static_cast<std::size_t>(ty) * static_cast<std::size_t>(m_tileColumns);
        const int lastTile = part.right() / kTile;
        int tx = part.left() / kTile;
        while (tx <= lastTile) {
            const std::size_t at = rowStart + static_cast<std::size_t>(tx);
            const std::uint8_t kind = kept.filled[at];
            int end = tx + 1;
            if (kind != kEmptyTile) {
                while (end <= lastTile) {
                    const std::size_t next = rowStart + static_cast<std::size_t>(end);
                    if (kept.filled[next] != kind
                        || (kind == kUniformTile
                            && (kept.tileBase[next] != kept.tileBase[at] || kept.tileScale[next] != kept.tileScale[at])))
                        break;
                    ++end;
                }
                const QRect r = QRect(tx * kTile, ty * kTile, (end - tx) * kTile, kTile).intersected(part);
                if (!r.isEmpty())
                    runs.push_back({r, kind == kUniformTile, kept.tileBase[at], kept.tileScale[at]});
            }
            tx = end;
        }
    }
    if (runs.empty())
        return;
    if (QImage* target = targetImage(painter)) {
        const QTransform t = painter.deviceTransform();
        const QPoint offset(qRound(t.dx()), qRound(t.dy()));
        for (const Run& run : runs) {
            if (run.uniform)
                composeUniform(*target, offset, run.base, run.scale, run.rect);
            else
                composeOver(*target, offset, kept, run.rect);
        }
        return;
    }
    painter.save();
    // The pictures are drawn pixel for pixel: no smoothing, whatever the window's hints.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Over an opaque look, Multiply gives look * scale / 255 and Plus then adds the base, both
    // rounded as Qt rounds a blend.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    for (const Run& run : runs)
        painter.drawImage(QPointF(run.rect.x() / m_ratio, run.rect.y() / m_ratio), kept.scale, run.rect);
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    for (const Run& run : runs)
        painter.drawImage(QPointF(run.rect.x() / m_ratio, run.rect.y() / m_ratio), kept.base, run.rect);
    painter.restore();
}

QImage* FrameComposer::targetImage(const QPainter& painter) const
{
    // The window's own pixels, where the painter paints into an image of 32-bit pixels with
    // nothing but the device pixel ratio and a shift between the pictures' pixels and its own.
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != m_ratio || t.m22() != m_ratio || t.dx() != std::round(t.dx())
        || t.dy() != std::round(t.dy()))
        return nullptr;
    return image;
}

void FrameComposer::composeOver(QImage& target, QPoint offset, const Kept& kept, const QRect& part)
{
    const QRect onTarget = part.translated(offset).intersected(target.rect());
    const QRect from = onTarget.translated(-offset);
    const int n = from.width() * 4;
    for (int y = from.top(); y <= from.bottom(); ++y) {
        const std::uint8_t* __restrict base = kept.base.constScanLine(y) + from.left() * 4;
        const std::uint8_t* __restrict scale = kept.scale.constScanLine(y) + from.left() * 4;
        std::uint8_t* __restrict look = target.scanLine(y + offset.y()) + (from.left() + offset.x()) * 4;
        // Byte by byte, alpha too: its scale is 255 and its base 0.
        for (int i = 0; i < n; ++i)
            look[i] = scaledAndAdded(look[i], scale[i], base[i]);
    }
}

void FrameComposer::composeUniform(QImage& target, QPoint offset, std::uint32_t base, std::uint32_t scale,
                                   const QRect& part)
{
    const QRect onTarget = part.translated(offset).intersected(target.rect());
    std::uint8_t b[4], k[4];
    std::memcpy(b, &base, 4);
    std::memcpy(k, &scale, 4);
    for (int y = onTarget.top(); y <= onTarget.bottom(); ++y) {
        std::uint8_t* __restrict look = target.scanLine(y) + onTarget.left() * 4;
        for (int x = 0; x < onTarget.width(); ++x, look += 4) {
            look[0] = scaledAndAdded(look[0], k[0], b[0]);
            look[1] = scaledAndAdded(look[1], k[1], b[1]);
            look[2] = scaledAndAdded(look[2], k[2], b[2]);
            look[3] = scaledAndAdded(look[3], k[3], b[3]);
        }
    }
}

} // namespace tk
