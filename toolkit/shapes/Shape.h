#pragma once

#include "toolkit/visual/Control.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/StrokeStyle.h"

#include <QPen>

class QPainterPath;

namespace tk {

// A control that draws a figure with a fill and a stroke. The stroke lies inside the control's
// rectangle: its centre line runs half the thickness in from the edges. Fill and stroke are
// painted anti-aliased at the control's opacity (the painter carries it).
class TShape : public TControl {
public:
    explicit TShape(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TShape"); }
    static void registerClass();

    [[nodiscard]] const TBrush& fill() const { return m_fill; }
    void setFill(const TBrush& fill);
    [[nodiscard]] const TBrush& stroke() const { return m_stroke; }
    void setStroke(const TBrush& stroke);
    // Sets the fill colour by the animation rule (the first stop of a gradient fill).
    void setFillColor(AlphaColor color);

    [[nodiscard]] float strokeThickness() const { return m_strokeThickness; }
    // Writing the thickness the shape already has does nothing, not even a repaint.
    void setStrokeThickness(float thickness);
    [[nodiscard]] TStrokeCap strokeCap() const { return m_strokeCap; }
    void setStrokeCap(TStrokeCap cap);
    [[nodiscard]] TStrokeJoin strokeJoin() const { return m_strokeJoin; }
    void setStrokeJoin(TStrokeJoin join);
    [[nodiscard]] TStrokeDash strokeDash() const { return m_strokeDash; }
    void setStrokeDash(TStrokeDash dash);

    // True when the stroke paints at all (a kind other than none and a positive thickness).
    [[nodiscard]] bool isStroked() const;
    // The rectangle the stroke's centre line follows: the local rectangle inset by half the
    // thickness when the stroke kind is not none, else the local rectangle itself.
    [[nodiscard]] RectF shapeRect() const;
    // A plain shape's look is its rectangle; shapes with corners or curves give their own.
    [[nodiscard]] RoundedRect lookOutline() const override { return {localRect()}; }

protected:
    // The pen of the stroke, its brush laid over `area`.
    [[nodiscard]] QPen strokePen(const QRectF& area) const;
    // Strokes `path` with the stroke's pen, its brush laid over `area`.
    void strokeOutline(QPainter& painter, const QPainterPath& path, const QRectF& area) const;
    // Fills `path` with the fill brush over `area`, then strokes it with the stroke.
    void fillAndStroke(QPainter& painter, const QPainterPath& path, const QRectF& area) const;
    // Called after the fill or stroke brush changed (before the repaint).
    virtual void brushChanged() {}
    [[nodiscard]] float paintOverflow() const override;
    // Every shape draws its own figure.
    void paint(QPainter& painter) override = 0;

private:
    TBrush m_fill{TBrushKind::Solid, 0xFFE0E0E0U};
    TBrush m_stroke{TBrushKind::Solid, claBlack};
    float m_strokeThickness = 1.0f;
    TStrokeCap m_strokeCap = TStrokeCap::Flat;
    TStrokeJoin m_strokeJoin = TStrokeJoin::Miter;
    TStrokeDash m_strokeDash = TStrokeDash::Solid;
};

} // namespace tk
