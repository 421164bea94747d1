/*
 * Holds the fill and stroke settings common to all shapes and turns them into Qt painting. A
 * setter drops a write of the same value, otherwise stores it and asks for a repaint. When
 * painting, a derived shape builds a path, usually from shapeRect(), and hands it to
 * fillAndStroke, which fills it and passes it to strokeOutline for the line.
 */
#include "toolkit/shapes/Shape.h"

#include "toolkit/core/ClassBuilder.h"
#include "toolkit/shapes/BrushProperties.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>

namespace tk {

TShape::TShape(TComponent* owner)
    : TControl(owner)
{
}

void TShape::setFill(const TBrush& fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    // The new brush is already stored when the hook runs, so an override reads the new value, and
    // whatever it updates is ready before the repaint.
    brushChanged();
    repaint();
}

void TShape::setStroke(const TBrush& stroke)
{
    if (stroke == m_stroke)
        return;
    // The stroke kind moves the stroke's centre line, so the area before the change is repainted too.
    repaint();
    m_stroke = stroke;
    brushChanged();
    repaint();
}

void TShape::setFillColor(AlphaColor color)
{
    // Changing a copy and passing it to setFill keeps the comparison, the hook and the repaint in
    // one place; a colour the fill already has therefore does nothing.
    TBrush fill = m_fill;
    fill.setColor(color);
    setFill(fill);
}

void TShape::setStrokeThickness(float thickness)
{
    if (thickness == m_strokeThickness)
        return;
    // A thinner line leaves pixels of the wider one behind, so both extents are repainted.
    repaint();
    m_strokeThickness = thickness;
    repaint();
}

// Cap, join and dash play no part in shapeRect(), so their setters repaint once, after the change,
// unlike setStroke and setStrokeThickness.
void TShape::setStrokeCap(TStrokeCap cap)
{
    if (cap == m_strokeCap)
        return;
    m_strokeCap = cap;
    repaint();
}

void TShape::setStrokeJoin(TStrokeJoin join)
{
    if (join == m_strokeJoin)
        return;
    m_strokeJoin = join;
    repaint();
}

void TShape::setStrokeDash(TStrokeDash dash)
{
    if (dash == m_strokeDash)
        return;
    m_strokeDash = dash;
    repaint();
}

bool TShape::isStroked() const
{
    // This looks at kind and thickness, not at whether the brush shows, so the painting code also
    // asks the brush's isVisible().
    return m_stroke.kind() != TBrushKind::None && m_strokeThickness > 0.0f;
}

RectF TShape::shapeRect() const
{
    const RectF r = localRect();
    // The kind alone decides whether room is kept: a stroke of kind none takes no space even
    // though its thickness may still be 1, while one of another kind insets the figure even when
    // its brush does not show.
    if (m_stroke.kind() == TBrushKind::None)
        return r;
    // A thickness of 3 on a 100 by 40 control gives 1.5 to 98.5 across and 1.5 to 38.5 down. A
    // negative thickness counts as 0, as it would otherwise make the rectangle grow.
    const float half = std::max(0.0f, m_strokeThickness) / 2.0f;
    return r.inflated(-half, -half);
}

float TShape::paintOverflow() const
{
    // Shapes keep their stroke inside; the margin covers anti-aliasing and round joins.
    return 1.0f;
}

QPen TShape::strokePen(const QRectF& area) const
{
    QPen pen(m_stroke.toQBrush(area, 1.0f), m_strokeThickness);
    // Caps show at the ends of open paths and of dashes; a closed solid outline has no ends and
    // looks the same with either.
    pen.setCapStyle(m_strokeCap == TStrokeCap::Round ? Qt::RoundCap : Qt::FlatCap);
    switch (m_strokeJoin) {
    case TStrokeJoin::Miter:
        pen.setJoinStyle(Qt::MiterJoin);
        break;
    case TStrokeJoin::Round:
        pen.setJoinStyle(Qt::RoundJoin);
        break;
    case TStrokeJoin::Bevel:
        pen.setJoinStyle(Qt::BevelJoin);
        break;
    }
    // Qt measures its dash patterns in pen widths, so dashes and gaps grow with the thickness.
    // Custom carries no pattern of its own here and is drawn as a solid line.
    switch (m_strokeDash) {
    case TStrokeDash::Solid:
    case TStrokeDash::Custom:
        pen.setStyle(Qt::SolidLine);
        break;
    case TStrokeDash::Dash:
        pen.setStyle(Qt::DashLine);
        break;
    case TStrokeDash::Dot:
        pen.setStyle(Qt::DotLine);
        break;
    case TStrokeDash::DashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case TStrokeDash::DashDotDot:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    }
    return pen;
}

void TShape::fillAndStroke(QPainter& painter, const QPainterPath& path, const QRectF& area) const
{
    // Saving and restoring keeps the changed render hint from reaching whatever the caller paints
    // next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The fill goes first: the path is the stroke's centre line, so the fill reaches under the
    // inner half of the stroke and no gap shows between them.
    if (m_fill.isVisible())
        painter.fillPath(path, m_fill.toQBrush(area, 1.0f));
    if (isStroked() && m_stroke.isVisible())
        strokeOutline(painter, path, area);
    painter.restore();
}

void TShape::strokeOutline(QPainter& painter, const QPainterPath& path, const QRectF& area) const
{
    // Qt draws thin anti-aliased pens with a line rasteriser that does not join corners, which
    // leaves the corner pixels of a 1-pixel border light. Filling the stroke's outline instead
    // gives the same geometry at every width.
    const QPen pen = strokePen(area);
    // The stroker takes width, cap, join and dash pattern from the pen, so dashes become separate
    // pieces of the outline. It ignores the pen's brush, which is why that is given to fillPath.
    QPainterPathStroker stroker(pen);
    painter.fillPath(stroker.createStroke(path), pen.brush());
}

void TShape::registerClass()
{
    // Abstract: definitions name the concrete shapes, which inherit these properties.
    ClassBuilder<TShape> b("TShape", u"TControl");
    // Both thickness names lead to the same setter, so if a definition gives both, the one applied
    // last wins.
    b.floatProp("StrokeThickness", &TShape::strokeThickness, &TShape::setStrokeThickness)
        .floatPath("Stroke.Thickness", [](const TShape& s) { return s.strokeThickness(); },
                   [](TShape& s, float f) { s.setStrokeThickness(f); })
        .enumProp<TStrokeCap>("StrokeCap", &TShape::strokeCap, &TShape::setStrokeCap,
                                       {{"scFlat", TStrokeCap::Flat}, {"scRound", TStrokeCap::Round}})
        .enumProp<TStrokeJoin>("StrokeJoin", &TShape::strokeJoin, &TShape::setStrokeJoin,
                                        {{"sjMiter", TStrokeJoin::Miter},
                                         {"sjRound", TStrokeJoin::Round},
                                         {"sjBevel", TStrokeJoin::Bevel}})
        .enumProp<TStrokeDash>("StrokeDash", &TShape::strokeDash, &TShape::setStrokeDash,
                                        {{"sdSolid", TStrokeDash::Solid},
                                         {"sdDash", TStrokeDash::Dash},
                                         {"sdDot", TStrokeDash::Dot},
                                         {"sdDashDot", TStrokeDash::DashDot},
                                         {"sdDashDotDot", TStrokeDash::DashDotDot},
                                         {"sdCustom", TStrokeDash::Custom}});
    // The getters hand out a copy and the setters take a whole brush, so a change to one part of a
    // brush still passes through setFill or setStroke with their comparison, hook and repaint.
    addBrushProperties<TShape>(b, QStringLiteral("Fill"), [](const TShape& s) { return s.fill(); },
                          [](TShape& s, const TBrush& br) { s.setFill(br); });
    addBrushProperties<TShape>(b, QStringLiteral("Stroke"), [](const TShape& s) { return s.stroke(); },
                          [](TShape& s, const TBrush& br) { s.setStroke(br); });
}

} // namespace tk
