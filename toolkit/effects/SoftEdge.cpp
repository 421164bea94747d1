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

void paintSoftBand(QPainter& painter, const RoundedRect& outline, AlphaColor color, float opacity, int radius, bool outward)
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
        // Every ring keeps the corners' centres, so outside rings round even square corners as
        // a blurred rectangle would, and inside rings narrow round corners down to square ones.
        const RoundedRect ring = outline.grown(static_cast<float>(outward ? d : -d));
        if (ring.rect.isEmpty())
            break;
        painter.drawPath(ring.toPath());
    }
    painter.restore();
}

} // namespace tk
