/*
 * Draws a rectangle whose chosen corners are rounded by half the shorter side of the stroke's
 * centre-line rectangle. The radius is worked out from the current size on each call, so it
 * follows a resize without being stored.
 */
#include "toolkit/shapes/RoundRect.h"

#include "toolkit/core/ClassBuilder.h"

#include <algorithm>

namespace tk {

TRoundRect::TRoundRect(TComponent* owner)
    : TShape(owner)
{
}

void TRoundRect::setCorners(TCorners corners)
{
    if (corners == m_corners)
        return;
    m_corners = corners;
    repaint();
}

RoundedRect TRoundRect::lookOutline() const
{
    const RectF r = shapeRect();
    const float inset = r.left - localRect().left;
    // A 100 by 20 control with a stroke 2 thick has a centre-line rectangle of 98 by 18 and a
    // radius of 9; the inset of 1 makes it 10, half the full height.
    const float radius = std::min(r.width(), r.height()) / 2.0f + inset;
    return roundedCorners(localRect(), {radius, radius}, m_corners);
}

void TRoundRect::paint(QPainter& painter)
{
    const RectF r = shapeRect();
    const float radius = std::min(r.width(), r.height()) / 2.0f;
    fillAndStroke(painter, cornerRectPath(r, radius, radius, m_corners, TCornerType::Round), localRect().toQRectF());
}

void TRoundRect::registerClass()
{
    ClassBuilder<TRoundRect>("TRoundRect", u"TShape")
        .custom("Corners", [](TRoundRect& r, const ObjectValue& v, const LoadContext&) { r.setCorners(cornersFromValue(v)); });
}

} // namespace tk
