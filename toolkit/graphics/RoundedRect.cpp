/*
 * Grows rounded outlines and turns them into Qt paths. Growing leaves large radii as they are;
 * only the path caps them to what the rectangle can hold.
 */
#include "toolkit/graphics/RoundedRect.h"

#include <algorithm>

namespace tk {

RoundedRect RoundedRect::grown(float d) const
{
    RoundedRect out{rect.inflated(d, d), radii};
    // With d = -3, a radius of 8 becomes 5 and one of 2 stops at 0.
    for (SizeF& r : out.radii)
        r = {std::max(0.0f, r.width + d), std::max(0.0f, r.height + d)};
    return out;
}

QPainterPath RoundedRect::toPath() const
{
    QPainterPath path;
    if (rect.isEmpty())
        return path;
    const qreal l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // Half a side each keeps neighbouring arcs from overlapping: radii of 30 on a width of 40
    // become 20.
    const auto limited = [&](Corner c) {
        return QSizeF(std::min<qreal>(radii[c].width, (r - l) / 2), std::min<qreal>(radii[c].height, (b - t) / 2));
    };
    const QSizeF tl = limited(TopLeft), tr = limited(TopRight), br = limited(BottomRight), bl = limited(BottomLeft);
    // Clockwise from the top edge; each arc is a quarter of the corner's ellipse.
    path.moveTo(l + tl.width(), t);
    path.lineTo(r - tr.width(), t);
    // Qt counts angles counter-clockwise from three o'clock, so 90 starts at the top and -90
    // sweeps clockwise.
    if (!tr.isEmpty())
        path.arcTo(QRectF(r - 2 * tr.width(), t, 2 * tr.width(), 2 * tr.height()), 90, -90);
    path.lineTo(r, b - br.height());
    if (!br.isEmpty())
        path.arcTo(QRectF(r - 2 * br.width(), b - 2 * br.height(), 2 * br.width(), 2 * br.height()), 0, -90);
    path.lineTo(l + bl.width(), b);
    if (!bl.isEmpty())
        path.arcTo(QRectF(l, b - 2 * bl.height(), 2 * bl.width(), 2 * bl.height()), 270, -90);
    path.lineTo(l, t + tl.height());
    if (!tl.isEmpty())
        path.arcTo(QRectF(l, t, 2 * tl.width(), 2 * tl.height()), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace tk
