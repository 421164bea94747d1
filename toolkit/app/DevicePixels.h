#pragma once

#include <QColor>
#include <QRectF>
#include <QRegion>

#include <optional>

class QPainter;

namespace tk {

// The device pixels a part of the client area touches, in device coordinates: at a fractional
// pixel ratio a logical pixel's edge can fall inside a device pixel, and the device pixel is
// then taken whole.
[[nodiscard]] QRegion touchedDevicePixels(const QRegion& logical, qreal ratio);

// Clips the painter, which paints in logical coordinates on a device of its own pixel ratio, to
// the device pixels `logical` touches, and fills those pixels with `fill` if one is given. A part
// repainted this way gives every pixel what painting the whole client area gives it, even where
// its edge falls inside a pixel; a logical clip there would blend the pixel's new paint with
// what it held. Returns the logical rectangle the clipped pixels cover.
QRectF clipToDevicePixels(QPainter& painter, const QRegion& logical, std::optional<QColor> fill = std::nullopt);

} // namespace tk
