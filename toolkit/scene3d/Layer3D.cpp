/*
 * Paints a fill and 2D child controls into a kept image and draws that image onto a projected quad
 * in the 3D scene. Invalidations grow a single dirty rectangle and request a frame; the painting
 * itself waits until render() fetches the surface, which repaints the dirty part first. Layout and
 * dirty rectangles are in logical pixels, while the image and its occupancy record are in device
 * pixels, so the pixel ratio has to be set before the surface is fetched.
 */
#include "toolkit/scene3d/Layer3D.h"

#include "toolkit/visual/ChildPainting.h"
#include "toolkit/visual/Control.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/graphics/LargePages.h"
#include "toolkit/scene3d/SceneFrame.h"
#include "toolkit/scene3d/math/LayerQuad.h"

#include <QPainter>

#include <cmath>

namespace tk {

TLayer3D::TLayer3D(TComponent* owner)
    : TControl3D(owner)
{
    setDepth(LayerQuad::SurfaceDepth);
    setDepthFixed(true);
}

TLayer3D::~TLayer3D() = default;

QSize TLayer3D::surfaceSize() const
{
    // A width of 1.25 gives 62.5 and so 63 pixels; a negative width counts as 0.
    return {static_cast<int>(std::lround(std::max(0.0f, width()) * PixelsPerUnit)),
            static_cast<int>(std::lround(std::max(0.0f, height()) * PixelsPerUnit))};
}

void TLayer3D::setSurfacePixelRatio(float ratio)
{
    // Zero, negative and NaN ratios all fall back to 1.
    ratio = ratio > 0.0f ? ratio : 1.0f;
    if (ratio == m_pixelRatio)
        return;
    m_pixelRatio = ratio;
    // The whole surface is painted anew at the new ratio (updateSurface sees the new size).
}

const QImage& TLayer3D::surface()
{
    updateSurface();
    return m_surface;
}

void TLayer3D::setFillKind(TBrushKind kind)
{
    if (kind == m_fill.kind())
        return;
    m_fill.setKind(kind);
    invalidateSurface();
}

void TLayer3D::setFillColor(AlphaColor color)
{
    if (color == m_fill.color())
        return;
    m_fill.setColor(color);
    invalidateSurface();
}

void TLayer3D::setMargins(const RectMargins& margins)
{
    if (margins == m_margins)
        return;
    m_margins = margins;
    realignChildren();
}

void TLayer3D::invalidateRect(const RectF& rect)
{
    // Rounded outward, so a span from 10.2 to 20.5 covers pixels 10 to 20 whole, and cut to the
    // surface so that the dirty rectangle never reaches past it.
    const QRect r = rect.toQRectF().toAlignedRect().intersected(QRect(QPoint(0, 0), surfaceSize()));
    if (r.isEmpty())
        return;
    // Only one bounding rectangle is kept: two small changes in opposite corners repaint
    // everything between them as well.
    m_dirty = m_dirty.isEmpty() ? r : m_dirty.united(r);
    requestFrame();
}

void TLayer3D::invalidateSurface()
{
    m_dirty = QRect(QPoint(0, 0), surfaceSize());
    requestFrame();
}

void TLayer3D::realignChildren()
{
    const QSize size = surfaceSize();
    const RectF full{0, 0, float(size.width()), float(size.height())};
    alignControls(children(), full, full.shrunk(m_margins));
}

void TLayer3D::sizeChanged()
{
    realignChildren();
    invalidateSurface();
}

void TLayer3D::childAdded(TTreeObject* child)
{
    TControl3D::childAdded(child);
    if (auto* c = dynamic_cast<TControl*>(child)) {
        // An unaligned child cannot claim space from its siblings, so the layout is left as it is.
        if (c->align() != TAlignLayout::None)
            realignChildren();
        c->repaint();
    }
}

void TLayer3D::childRemoved(TTreeObject* child)
{
    TControl3D::childRemoved(child);
    if (auto* c = dynamic_cast<TControl*>(child)) {
        if (c->align() != TAlignLayout::None)
            realignChildren();
        // The place the child leaves is not worked out here, so the whole surface is repainted.
        // Children that are not 2D controls never reach this point.
        invalidateSurface();
    }
}

void TLayer3D::loaded()
{
    TControl3D::loaded();
    // The children's own settings are all applied by now; sizes read after an alignment
    // during loading are only placed here.
    realignChildren();
    invalidateSurface();
}

void TLayer3D::updateSurface()
{
    const QSize size = surfaceSize();
    const QSize pixels(static_cast<int>(std::lround(size.width() * m_pixelRatio)),
                       static_cast<int>(std::lround(size.height() * m_pixelRatio)));
    // Catches a change of layer size and of pixel ratio alike. A new image holds nothing of the
    // old one, so all of it becomes dirty.
    if (m_surface.size() != pixels) {
        m_surface = makeLargeImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // Lets the painter below work in logical pixels, as the dirty rectangle and the children
        // do.
        m_surface.setDevicePixelRatio(m_pixelRatio);
        m_dirty = QRect(QPoint(0, 0), size);
    }
    if (m_dirty.isEmpty() || size.isEmpty())
        return;
    const QRect part = m_dirty;
    // Cleared before the children paint, so that an invalidation raised while they do so is kept
    // for the next update instead of being lost.
    m_dirty = QRect();
    ++m_surfaceRepaints;

    QPainter painter(&m_surface);
    painter.setClipRect(part);
    // Source mode replaces the old pixels with transparency; blending a transparent colour over
    // them would leave them in place.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(part, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The brush is built for the full surface, not for the dirty part, so that a fill which varies
    // across it does not depend on which part is repainted.
    if (m_fill.isVisible())
        painter.fillRect(part, m_fill.toQBrush(QRectF(0, 0, size.width(), size.height()), 1.0f));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    paintChildControls(painter, *this, QRectF(part));
    painter.end();
    // Compared with the texel value a solid fill leaves; without one the surface's plain parts
    // are transparent. The occupancy counts device pixels.
    const std::uint32_t plain = m_fill.kind() == TBrushKind::Solid ? qPremultiply(m_fill.color()) : 0U;
    // At a ratio of 1.25, a part starting at 10 and 20 wide spans 12.5 to 37.5, which is widened
    // to 12 to 38. The widening can pass the image's edge, hence the cut to its rectangle.
    const QRectF devicePart(QPointF(part.topLeft()) * m_pixelRatio, QSizeF(part.size()) * m_pixelRatio);
    m_occupancy.update(m_surface, plain, devicePart.toAlignedRect().intersected(m_surface.rect()));
}

void TLayer3D::render(const SceneFrame& frame, const Matrix3D& toScene, float opacity)
{
    // Comes before surface(), which sizes the image by this ratio; the other way round, the frame
    // would get an image made for the previous ratio.
    setSurfacePixelRatio(frame.pixelRatio);
    const QImage& image = surface();
    if (image.isNull() || opacity <= 0.0f)
        return;
    const auto quad = projectLayerQuad(toScene, width(), height(), frame.camera, frame.viewWidth, frame.viewHeight);
    // There may be no quad to draw, and a one-sided layer turned away from the viewer is left out.
    if (!quad || (!isTwoSided() && !quad->facesViewer()))
        return;
    // The quad is in the view's logical pixels, the frame's pixels are device pixels.
    SurfaceDraw draw;
    for (std::size_t i = 0; i < quad->corners.size(); ++i)
        draw.corners[i] = QPointF(quad->corners[i].x, quad->corners[i].y) * frame.pixelRatio;
    draw.opacity = opacity;
    draw.modulation = m_modulationColor;
    draw.untouchedTarget = frame.untouchedPixel;
    // Matches the image because surface() above updates both together.
    draw.occupancy = &m_occupancy;
    drawSurface(frame.image, image, draw);
}

namespace {

RectMargins toMargins(const ObjectValue& v)
{
    const std::vector<float> n = value::toTuple(v, 4);
    return {n[0], n[1], n[2], n[3]};
}

} // namespace

void TLayer3D::registerClass()
{
    using L = TLayer3D;
    ClassBuilder<L> b("TLayer3D", u"TControl3D");
    b.enumProp<TBrushKind>("Fill.Kind", &L::fillKind, &L::setFillKind,
                           {{"bkNone", TBrushKind::None},
                            {"bkSolid", TBrushKind::Solid},
                            {"bkGradient", TBrushKind::Gradient},
                            {"bkBitmap", TBrushKind::Bitmap},
                            {"bkResource", TBrushKind::Resource},
                            {"bkGrab", TBrushKind::Grab}})
        .colorPath("Fill.Color", [](const L& l) { return l.fill().color(); }, [](L& l, AlphaColor c) { l.setFillColor(c); })
        .stringProp("StyleLookup", &L::styleLookup, &L::setStyleLookup)
        .colorProp("ModulationColor", &L::modulationColor, &L::setModulationColor)
        .floatProp("Resolution", &L::resolution, &L::setResolution)
        .custom("Margins.Rect", [](L& l, const ObjectValue& v, const LoadContext&) { l.setMargins(toMargins(v)); });
    const std::pair<const char*, float RectMargins::*> sides[] = {
        {"Left", &RectMargins::left}, {"Top", &RectMargins::top}, {"Right", &RectMargins::right}, {"Bottom", &RectMargins::bottom}};
    for (const auto& [side, member] : sides) {
        b.custom(QStringLiteral("Margins.") + QLatin1String(side), [member = member](L& l, const ObjectValue& v, const LoadContext&) {
            // Starts from the current margins and replaces one side, so sides read one after
            // another add up in any order.
            RectMargins m = l.margins();
            m.*member = value::toFloat(v);
            l.setMargins(m);
        });
    }
}

} // namespace tk
