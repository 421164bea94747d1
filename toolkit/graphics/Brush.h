#pragma once

#include "toolkit/graphics/AlphaColor.h"
#include "toolkit/graphics/PointF.h"

#include <QBrush>
#include <QImage>
#include <QRectF>

#include <vector>

namespace tk {

// What a brush paints with. Bitmap brushes paint their picture stretched over the area;
// resource and grab brushes are accepted in definitions and paint nothing.
enum class TBrushKind { None, Solid, Gradient, Bitmap, Resource, Grab };

enum class TGradientStyle { Linear, Radial };

// One colour stop of a gradient; offset runs from 0 (start) to 1 (stop).
struct TGradientPoint {
    AlphaColor color = claBlack;
    float offset = 0.0f;

    [[nodiscard]] bool operator==(const TGradientPoint&) const = default;
};

// A gradient over the unit square of the painted area: start and stop positions are fractions
// of its width and height. Linear from top to bottom by default.
struct TGradient {
    std::vector<TGradientPoint> points;
    PointF startPosition{0, 0};
    PointF stopPosition{0, 1};
    TGradientStyle style = TGradientStyle::Linear;

    [[nodiscard]] bool operator==(const TGradient&) const = default;
};

// How a shape fills its area or strokes its outline.
class TBrush {
public:
    // A solid white brush unless told otherwise; its gradient runs from black to white.
    explicit TBrush(TBrushKind kind = TBrushKind::Solid, AlphaColor color = claWhite);

    [[nodiscard]] TBrushKind kind() const { return m_kind; }
    void setKind(TBrushKind kind) { m_kind = kind; }

    // The brush colour as animations see it: for a gradient brush the colour of its first stop,
    // otherwise the solid colour.
    [[nodiscard]] AlphaColor color() const;
    // Writes the colour the way animations do: a gradient brush changes only its first stop and
    // leaves the other stops alone; every other kind sets its solid colour.
    void setColor(AlphaColor color);
    // The solid colour itself, whatever the kind (what a definition's "Color" line sets).
    [[nodiscard]] AlphaColor solidColor() const { return m_color; }
    void setSolidColor(AlphaColor color) { m_color = color; }

    [[nodiscard]] const TGradient& gradient() const { return m_gradient; }
    void setGradient(const TGradient& gradient) { m_gradient = gradient; }

    // The picture of a bitmap brush.
    [[nodiscard]] const QImage& bitmap() const { return m_bitmap; }
    void setBitmap(const QImage& bitmap) { m_bitmap = bitmap; }

    // True when painting with this brush can change a pixel.
    [[nodiscard]] bool isVisible() const;

    // A Qt brush painting this brush over `area` (gradients and pictures are laid over it), with
    // every colour's alpha multiplied by opacity.
    [[nodiscard]] QBrush toQBrush(const QRectF& area, float opacity) const;

    [[nodiscard]] bool operator==(const TBrush& other) const;

private:
    TBrushKind m_kind;
    AlphaColor m_color;
    TGradient m_gradient;
    QImage m_bitmap;
};

} // namespace tk
