/*
 * Limits painting to whole device pixels: each logical rectangle is widened to every device pixel
 * it touches, and the painter is clipped and filled in device units before its own transform is
 * put back.
 */
#include "toolkit/app/DevicePixels.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace tk {

QRegion touchedDevicePixels(const QRegion& logical, qreal ratio)
{
    QRegion device;
    for (const QRect& r : logical) {
        // Both edges are scaled and rounded outwards, not the width: at ratio 1.5, x 1 with width
        // 1 spans 1.5 to 3, so device pixels 1 up to 3 are taken, two wide.
        const int left = static_cast<int>(std::floor(r.x() * ratio));
        const int top = static_cast<int>(std::floor(r.y() * ratio));
        const int right = static_cast<int>(std::ceil((r.x() + r.width()) * ratio));
        const int bottom = static_cast<int>(std::ceil((r.y() + r.height()) * ratio));
        device += QRect(left, top, right - left, bottom - top);
    }
    return device;
}

QRectF clipToDevicePixels(QPainter& painter, const QRegion& logical, std::optional<QColor> fill)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (ratio == std::floor(ratio)) {
        // Logical pixels are whole device pixels.
        painter.setClipRegion(logical, Qt::IntersectClip);
        const QRect bounds = logical.boundingRect();
        if (fill)
            painter.fillRect(bounds, *fill);
        return QRectF(bounds);
    }
    const QRegion device = touchedDevicePixels(logical, ratio);
    // For a moment the painter paints in device pixels.
    const QTransform world = painter.worldTransform();
    // The inverse scale comes first in the product and cancels the device's own ratio.
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio) * world);
    painter.setClipRegion(device, Qt::IntersectClip);
    const QRect bounds = device.boundingRect();
    if (fill)
        painter.fillRect(bounds, *fill);
    painter.setWorldTransform(world);
    return QRectF(bounds.x() / ratio, bounds.y() / ratio, bounds.width() / ratio, bounds.height() / ratio);
}

} // namespace tk
