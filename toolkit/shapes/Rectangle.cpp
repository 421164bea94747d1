/*
 * Paints a rectangle with shaped corners, either as one filled and stroked outline or, when some
 * sides are left out, as a fill and a separate stroke of the listed sides. The setters store a
 * value and ask for a repaint, and the geometry is worked out from the fields on each paint. Paths
 * start from shapeRect(), the stroke's centre line, while brushes are laid over the whole local
 * rectangle.
 */
#include "toolkit/shapes/Rectangle.h"

#include "toolkit/core/ClassBuilder.h"

#include <QPainter>

namespace tk {

TRectangle::TRectangle(TComponent* owner)
    : TShape(owner)
{
}

void TRectangle::setXRadius(float radius)
{
    if (radius == m_xRadius)
        return;
    m_xRadius = radius;
    repaint();
}

void TRectangle::setYRadius(float radius)
{
    if (radius == m_yRadius)
        return;
    m_yRadius = radius;
    repaint();
}

void TRectangle::setCorners(TCorners corners)
{
    if (corners == m_corners)
        return;
    m_corners = corners;
    repaint();
}

void TRectangle::setCornerType(TCornerType type)
{
    if (type == m_cornerType)
        return;
    m_cornerType = type;
    repaint();
}

void TRectangle::setSides(TSides sides)
{
    if (sides == m_sides)
        return;
    m_sides = sides;
    repaint();
}

QPainterPath TRectangle::outline() const
{
    return cornerRectPath(shapeRect(), m_xRadius, m_yRadius, m_corners, m_cornerType);
}

RoundedRect TRectangle::lookOutline() const
{
    // A corner needs both radii above zero to count as round; with either one at zero the plain
    // local rectangle is given.
    if (m_cornerType != TCornerType::Round || m_xRadius <= 0.0f || m_yRadius <= 0.0f)
        return {localRect()};
    // The stroke's outer half lies outside the rounded path and widens each corner by as much.
    const float inset = shapeRect().left - localRect().left;
    // With a solid stroke 2 thick the inset is 1, so a radius of 8 on the centre line becomes 9 on
    // the outer edge. Without a stroke kind the inset is 0 and the radii stay as they are.
    return roundedCorners(localRect(), {m_xRadius + inset, m_yRadius + inset}, m_corners);
}

void TRectangle::paint(QPainter& painter)
{
    const QRectF area = localRect().toQRectF();
    if (m_sides == kAllSides) {
        fillAndStroke(painter, outline(), area);
        return;
    }
    // Only some sides carry the stroke: the fill reaches the edges of the sides without one, so
    // that those edges are as crisp as the stroked ones; then the listed sides are stroked alone.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (fill().isVisible()) {
        // With a 100 by 20 control, a stroke 2 thick and only the top side listed, the body keeps
        // its top at 1 and moves its left, right and bottom out to 0, 100 and 20.
        RectF body = shapeRect();
        const RectF full = localRect();
        if (!m_sides.testFlag(TSide::Top))
            body.top = full.top;
        if (!m_sides.testFlag(TSide::Left))
            body.left = full.left;
        if (!m_sides.testFlag(TSide::Bottom))
            body.bottom = full.bottom;
        if (!m_sides.testFlag(TSide::Right))
            body.right = full.right;
        painter.fillPath(cornerRectPath(body, m_xRadius, m_yRadius, m_corners, m_cornerType), fill().toQBrush(area, 1.0f));
    }
    // An empty set of sides leaves the fill alone, which then covers the whole local rectangle.
    // The stroke comes after the fill so that its inner half lies on top.
    if (isStroked() && stroke().isVisible() && m_sides)
        strokeOutline(painter, sidesPath(shapeRect(), m_xRadius, m_yRadius, m_corners, m_sides), area);
    painter.restore();
}

void TRectangle::registerClass()
{
    ClassBuilder<TRectangle>("TRectangle", u"TShape")
        .floatProp("XRadius", &TRectangle::xRadius, &TRectangle::setXRadius)
        .floatProp("YRadius", &TRectangle::yRadius, &TRectangle::setYRadius)
        .custom("Corners", [](TRectangle& r, const ObjectValue& v, const LoadContext&) { r.setCorners(cornersFromValue(v)); })
        .custom("Sides", [](TRectangle& r, const ObjectValue& v, const LoadContext&) { r.setSides(sidesFromValue(v)); })
        .enumProp<TCornerType>("CornerType", &TRectangle::cornerType, &TRectangle::setCornerType,
                               {{"ctRound", TCornerType::Round},
                                {"ctBevel", TCornerType::Bevel},
                                {"ctInnerRound", TCornerType::InnerRound},
                                {"ctInnerLine", TCornerType::InnerLine}});
}

} // namespace tk
