#pragma once

#include "toolkit/scene3d/math/Camera3D.h"

#include <cstdint>
#include <optional>

class QImage;
class QPainter;

namespace tk {

// What a 3D object draws itself with during one frame of its 3D view: the frame image, the
// painter open on it (in the view's logical pixels), the camera and the view's logical size.
// The image holds pixelRatio device pixels per logical pixel in each direction (2 on a HiDPI
// screen at 200 %). It is in the premultiplied 32-bit format; since the painter draws at once,
// an object may also write the image's pixels itself between painter calls, in device pixels.
struct SceneFrame {
    QImage& image;
    QPainter& painter;
    const Camera3D& camera;
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    float pixelRatio = 1.0f;
    // The premultiplied pixel value the image was cleared to, for as long as every pixel still
    // holds it: an object drawn first may then leave alone what it would draw in that colour.
    // Emptied after each object has drawn (TControl3D::renderTree), whatever it drew.
    mutable std::optional<std::uint32_t> untouchedPixel;
};

} // namespace tk
