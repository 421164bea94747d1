#include "toolkit/scene3d/Viewport3D.h"

#include "toolkit/core/ClassBuilder.h"
#include "toolkit/scene3d/Control3D.h"
#include "toolkit/graphics/LargePages.h"
#include "toolkit/scene3d/SceneFrame.h"

#include <QPainter>

#include <cmath>
#include <cstdint>
#include <utility>

namespace tk {

TViewport3D::TViewport3D(TComponent* owner)
    : TControl(owner)
    , m_camera(Camera3D::designCamera())
{
}

TViewport3D::~TViewport3D() = default;

void TViewport3D::setColor(AlphaColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    invalidateScene();
}

void TViewport3D::invalidateScene()
{
    m_frameValid = false;
    repaintLook();
}

void TViewport3D::resized()
{
    invalidateScene();
}

void TViewport3D::childAdded(TTreeObject* child)
{
    TControl::childAdded(child);
    if (dynamic_cast<TControl3D*>(child))
        invalidateScene();
}

void TViewport3D::childRemoved(TTreeObject* child)
{
    TControl::childRemoved(child);
    if (dynamic_cast<TControl3D*>(child))
        invalidateScene();
}

void TViewport3D::setPixelRatio(float ratio)
{
    ratio = ratio > 0.0f ? ratio : 1.0f;
    if (ratio == m_pixelRatio)
        return;
    m_pixelRatio = ratio;
    m_frameValid = false;
}

QSize TViewport3D::frameSize() const
{
    return {static_cast<int>(std::ceil(width() * m_pixelRatio)), static_cast<int>(std::ceil(height() * m_pixelRatio))};
}

const QImage& TViewport3D::frame()
{
    if (!m_frameValid || m_frame.size() != frameSize())
        renderFrame();
    return m_frame;
}

void TViewport3D::renderFrame()
{
    const QSize size = frameSize();
    if (m_frame.size() != size)
        m_frame = makeLargeImage(size, QImage::Format_ARGB32_Premultiplied);
    m_frame.setDevicePixelRatio(m_pixelRatio);
    m_frameValid = true;
    ++m_renderedFrames;
    if (size.isEmpty())
        return;
    m_frame.fill(toQColor(m_color));
    QPainter painter(&m_frame);
    // Layers map their surfaces into the frame's pixels themselves (drawSurface), bilinearly and
    // without anti-aliased edges: the scene's layers hide their outline by filling with the
    // background's colour. The painter stays for objects that draw through it.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const SceneFrame frame{m_frame, painter, m_camera, width(), height(), m_pixelRatio,
                           reinterpret_cast<const std::uint32_t*>(std::as_const(m_frame).constScanLine(0))[0]};
    for (TTreeObject* child : children()) {
        if (auto* object = dynamic_cast<TControl3D*>(child))
            object->renderTree(frame, Matrix3D::identity(), 1.0f);
    }
}

void TViewport3D::paint(QPainter& painter)
{
    if (const QPaintDevice* device = painter.device())
        setPixelRatio(static_cast<float>(device->devicePixelRatioF()));
    const QImage& image = frame();
    if (image.isNull())
        return;
    // Only the part being repainted is copied: a small control over the view repaints a
    // small rectangle, and the rest of the frame is already on the screen. The part is taken in
    // whole device pixels, so the copy is pixel for pixel at any ratio.
    const qreal ratio = m_pixelRatio;
    QRectF part(0, 0, image.width() / ratio, image.height() / ratio);
    if (painter.hasClipping())
        part = part.intersected(painter.clipBoundingRect());
    const QRect source = QRectF(part.topLeft() * ratio, part.size() * ratio).toAlignedRect().intersected(image.rect());
    if (source.isEmpty())
        return;
    // An opaque frame replaces what lies beneath it: copying it is the same and quicker.
    const bool replaces = isOpaque() && painter.opacity() >= 1.0;
    if (replaces) {
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    }
    painter.drawImage(QRectF(QPointF(source.topLeft()) / ratio, QSizeF(source.size()) / ratio), image, source);
    if (replaces)
        painter.restore();
}

void TViewport3D::registerClass()
{
    ClassBuilder<TViewport3D>("TViewport3D", u"TControl")
        .colorProp("Color", &TViewport3D::color, &TViewport3D::setColor)
        .enumProp<TMultisample>("Multisample", &TViewport3D::multisample, &TViewport3D::setMultisample,
                                {{"msNone", TMultisample::None},
                                 {"ms2Samples", TMultisample::TwoSamples},
                                 {"ms4Samples", TMultisample::FourSamples}})
        .custom("Camera",
                [](TViewport3D& v, const ObjectValue& value, const LoadContext&) {
                    // Written as a component name, or as an empty text when none is chosen.
                    v.setCameraName(value.kind == ObjectValue::Kind::Identifier ? value::toIdentifier(value)
                                                                                : value::toString(value));
                })
        .boolProp("UsingDesignCamera", &TViewport3D::usingDesignCamera, &TViewport3D::setUsingDesignCamera);
}

} // namespace tk
