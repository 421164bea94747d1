#pragma once

#include "toolkit/graphics/RectF.h"

namespace tk {

class TControl;

// Something that shows controls and must learn when a part of them changed: the window, or a
// 3D layer that draws its controls on a surface. Rectangles are in the sink's own coordinates.
class IRepaintSink {
public:
    virtual ~IRepaintSink() = default;
    virtual void invalidateRect(const RectF& rect) = 0;
    // Only the own look of `control` changed, in `rect`; its children and whatever lies over it
    // did not. A sink that keeps no picture of those treats it as any other change.
    virtual void invalidateLook(const TControl& control, const RectF& rect) { invalidateRect(rect); }
    // A child's size or alignment changed: lay the aligned children out again.
    virtual void realignChildren() = 0;
};

} // namespace tk
