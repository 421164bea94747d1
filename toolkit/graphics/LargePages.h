#pragma once

#include "toolkit/rtl/LargePageMemory.h"

#include <QImage>
#include <QSize>

namespace tk {

// Images of many pixels (a window's worth: the 3D view's frame, a layer's surface, the
// window's kept pictures) in memory of their own that the system is asked to back with large
// pages (see LargePageMemory.h): the first touch of a fresh one is a large part of a window's
// first frame.

// An image whose pixels are in such memory when it is large; they start undefined, as with
// QImage(size, format).
[[nodiscard]] QImage makeLargeImage(QSize size, QImage::Format format);

} // namespace tk
