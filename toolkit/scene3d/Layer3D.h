#pragma once

#include "toolkit/visual/RepaintSink.h"
#include "toolkit/graphics/AlphaColor.h"
#include "toolkit/graphics/RectMargins.h"
#include "toolkit/scene3d/Control3D.h"
#include "toolkit/scene3d/SurfaceMapper.h"
#include "toolkit/graphics/Brush.h"

#include <QImage>
#include <QRect>

namespace tk {

// A 3D object that shows a 2D surface on a plane: a rectangle of its width by height, centred
// on its origin, in the plane z = +0.01 of its own space, seen from its -z side only (unless
// two-sided). The surface holds the layer's fill and its 2D children, laid out inside its
// margins, at 50 pixels per scene unit.
//
// The surface is kept between frames and repainted only where one of its children asked for it;
// moving, turning or scaling the layer only draws the kept surface again, so a heavy drawing on
// it costs nothing per animation frame.
class TLayer3D : public TControl3D, public IRepaintSink {
public:
    // Surface pixels per scene unit, in both directions.
    static constexpr float PixelsPerUnit = 50.0f;

    explicit TLayer3D(TComponent* owner = nullptr);
    ~TLayer3D() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TLayer3D"); }
    static void registerClass();

    // The surface's size: the width and height times 50, each rounded to a whole pixel. Its
    // children are laid out and paint in these logical pixels at any pixel ratio.
    [[nodiscard]] QSize surfaceSize() const;
    // Device pixels per logical surface pixel; the 3D view sets the ratio of its frame, so the
    // surface is drawn onto a HiDPI frame texel for pixel, as at a ratio of 1.
    [[nodiscard]] float surfacePixelRatio() const { return m_pixelRatio; }
    void setSurfacePixelRatio(float ratio);
    // The surface, brought up to date first where something on it changed; surfaceSize() times
    // the ratio in device pixels.
    [[nodiscard]] const QImage& surface();
    // The part of the surface waiting to be repainted, in logical pixels (empty when it is up
    // to date).
    [[nodiscard]] QRect dirtySurfaceRect() const { return m_dirty; }

    // What the surface is filled with beneath the children. A solid fill hides the style
    // element named by StyleLookup, which is then not drawn.
    [[nodiscard]] const TBrush& fill() const { return m_fill; }
    [[nodiscard]] TBrushKind fillKind() const { return m_fill.kind(); }
    void setFillKind(TBrushKind kind);
    void setFillColor(AlphaColor color);
    [[nodiscard]] QString styleLookup() const { return m_styleLookup; }
    void setStyleLookup(const QString& name) { m_styleLookup = name; }

    // The inner spacing the aligned children keep from the surface's edges, in surface pixels.
    [[nodiscard]] const RectMargins& margins() const { return m_margins; }
    void setMargins(const RectMargins& margins);

    // Kept: white leaves the surface as it is, and no other colour is used here.
    [[nodiscard]] AlphaColor modulationColor() const { return m_modulationColor; }
    void setModulationColor(AlphaColor color) { m_modulationColor = color; }
    // Kept: this kind of layer always has 50 surface pixels per unit.
    [[nodiscard]] float resolution() const { return m_resolution; }
    void setResolution(float resolution) { m_resolution = resolution; }

    // How many times a part of the surface was repainted.
    [[nodiscard]] int surfaceRepaints() const { return m_surfaceRepaints; }

    // IRepaintSink: rectangles are in surface pixels.
    void invalidateRect(const RectF& rect) override;
    void realignChildren() override;

protected:
    void render(const SceneFrame& frame, const Matrix3D& toScene, float opacity) override;
    void sizeChanged() override;
    void childAdded(TTreeObject* child) override;
    void childRemoved(TTreeObject* child) override;
    void loaded() override;

private:
    void updateSurface();
    void invalidateSurface();

    TBrush m_fill{TBrushKind::None, claWhite};
    QString m_styleLookup;
    RectMargins m_margins;
    AlphaColor m_modulationColor = claWhite;
    float m_resolution = PixelsPerUnit;
    QImage m_surface;
    float m_pixelRatio = 1.0f;
    QRect m_dirty;
    // Which parts of the surface hold only the fill, brought up to date with the surface.
    SurfaceOccupancy m_occupancy;
    int m_surfaceRepaints = 0;
};

} // namespace tk
