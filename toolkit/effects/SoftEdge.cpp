#include "toolkit/effects/SoftEdge.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace tk {

int softnessRadius(float softness)
{
    return std::max(1, static_cast<int>(std::ceil(std::max(0.0f, softness) * 20.0f)));
}

void paintSoftBand(QPainter& painter, const RectF& rect, AlphaColor color, float opacity, int radius, bool outward)
{
    if (radius <= 0 || opacity <= 0.0f || alpha(color) == 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const qreal baseAlpha = alpha(color) / 255.0 * std::min(1.0f, opacity);
    for (int k = 1; k <= radius; ++k) {
        // Ring k covers the pixels from k - 1 to k away from the edge.
        const qreal d = k - 0.5;
        const qreal falloff = 1.0 - d / radius;
        QColor c = toQColor(color);
        c.setAlphaF(std::clamp(baseAlpha * falloff * falloff, 0.0, 1.0));
        QPen pen(c, 1.0);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        const qreal grow = outward ? d : -d;
        const QRectF r = QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)).adjusted(-grow, -grow, grow, grow);
        if (r.width() <= 0 || r.height() <= 0)
            break;
        // Outside rings round their corners as a blurred rectangle would.
        const qreal corner = outward ? d : 0.0;
        painter.drawRoundedRect(r, corner, corner);
    }
    painter.restore();
}

} // namespace tk
