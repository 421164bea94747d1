/*
 * Builds a rectangle's outline with a triangular pointer on one side, as a single path. The
 * setters store values as given and ask for a repaint only when one differs; outline() then works
 * everything out afresh from shapeRect() and the four callout fields, so no geometry is cached
 * here and the order of the setters does not matter. Negative widths and lengths count as zero in
 * outline(), while the getters still return them unchanged.
 */
#include "toolkit/shapes/CalloutRectangle.h"

#include "toolkit/core/ClassBuilder.h"

#include <QPolygonF>

#include <algorithm>

namespace tk {

TCalloutRectangle::TCalloutRectangle(TComponent* owner)
    : TRectangle(owner)
{
}

void TCalloutRectangle::setCalloutWidth(float width)
{
    if (width == m_calloutWidth)
        return;
    m_calloutWidth = width;
    repaint();
}

void TCalloutRectangle::setCalloutLength(float length)
{
    if (length == m_calloutLength)
        return;
    m_calloutLength = length;
    repaint();
}

void TCalloutRectangle::setCalloutPosition(TCalloutPosition position)
{
    if (position == m_calloutPosition)
        return;
    m_calloutPosition = position;
    repaint();
}

void TCalloutRectangle::setCalloutOffset(float offset)
{
    if (offset == m_calloutOffset)
        return;
    m_calloutOffset = offset;
    repaint();
}

QPainterPath TCalloutRectangle::outline() const
{
    const RectF r = shapeRect();
    RectF body = r;
    const float length = std::max(0.0f, m_calloutLength);
    // The pointer's base reaches one pixel into the body: a base lying exactly on the body's
    // edge would stay in the united outline and be stroked across the pointer.
    const float overlap = 1.0f;
    // Widening the base in proportion to the added pixel keeps the pointer CalloutWidth wide where
    // it crosses the body's edge: for width 23 and length 11, spread is 12/11 and half about
    // 12.55, which narrows to 11.5 at the edge. A length of 0 takes 1 here, avoiding a division by
    // zero.
    const float spread = length > 0.0f ? (length + overlap) / length : 1.0f;
    const float half = std::max(0.0f, m_calloutWidth) / 2.0f * spread;
    QPolygonF pointer;
    switch (m_calloutPosition) {
    case TCalloutPosition::Top: {
        // The limit stops the body's edge at the opposite side when the pointer is longer than the
        // rectangle. With r.top 0, length 11 and enough height, the body starts at 11, the
        // pointer's base lies at 12 and its tip at 0.
        body.top = std::min(r.bottom, r.top + length);
        const float c = (r.left + r.right) / 2.0f + m_calloutOffset;
        pointer << QPointF(c - half, body.top + overlap) << QPointF(c, r.top) << QPointF(c + half, body.top + overlap);
        break;
    }
    case TCalloutPosition::Bottom: {
        body.bottom = std::max(r.top, r.bottom - length);
        const float c = (r.left + r.right) / 2.0f + m_calloutOffset;
        pointer << QPointF(c + half, body.bottom - overlap) << QPointF(c, r.bottom) << QPointF(c - half, body.bottom - overlap);
        break;
    }
    case TCalloutPosition::Left: {
        body.left = std::min(r.right, r.left + length);
        // On the left and right sides the offset runs vertically, moving tip and base together.
        const float c = (r.top + r.bottom) / 2.0f + m_calloutOffset;
        pointer << QPointF(body.left + overlap, c + half) << QPointF(r.left, c) << QPointF(body.left + overlap, c - half);
        break;
    }
    case TCalloutPosition::Right: {
        body.right = std::max(r.left, r.right - length);
        const float c = (r.top + r.bottom) / 2.0f + m_calloutOffset;
        pointer << QPointF(body.right - overlap, c - half) << QPointF(r.right, c) << QPointF(body.right - overlap, c + half);
        break;
    }
    }
    QPainterPath path = cornerRectPath(body, xRadius(), yRadius(), corners(), cornerType());
    // A pointer without length or width has no area, so the body alone is the outline.
    if (length <= 0.0f || m_calloutWidth <= 0.0f)
        return path;
    QPainterPath tip;
    tip.addPolygon(pointer);
    tip.closeSubpath();
    // One outline around body and pointer, so the stroke does not cross the pointer's base.
    return path.united(tip);
}

void TCalloutRectangle::registerClass()
{
    ClassBuilder<TCalloutRectangle>("TCalloutRectangle", u"TRectangle")
        .floatProp("CalloutWidth", &TCalloutRectangle::calloutWidth, &TCalloutRectangle::setCalloutWidth)
        .floatProp("CalloutLength", &TCalloutRectangle::calloutLength, &TCalloutRectangle::setCalloutLength)
        .floatProp("CalloutOffset", &TCalloutRectangle::calloutOffset, &TCalloutRectangle::setCalloutOffset)
        .enumProp<TCalloutPosition>("CalloutPosition", &TCalloutRectangle::calloutPosition,
                                    &TCalloutRectangle::setCalloutPosition,
                                    {{"cpTop", TCalloutPosition::Top},
                                     {"cpLeft", TCalloutPosition::Left},
                                     {"cpBottom", TCalloutPosition::Bottom},
                                     {"cpRight", TCalloutPosition::Right}});
}

} // namespace tk
