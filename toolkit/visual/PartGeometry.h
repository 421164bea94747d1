#pragma once

#include "toolkit/visual/Control.h"

namespace tk {

// The rectangle of `part` in the coordinates of `ancestor`, which must hold it in its subtree.
[[nodiscard]] inline RectF rectInAncestor(const TControl& part, const TControl& ancestor)
{
    RectF r = part.localRect();
    for (const TControl* c = &part; c && c != &ancestor; c = c->parentControl())
        r = c->mapRectToParent(r);
    return r;
}

// The offset of `ancestor`'s origin in the coordinates of `inner` (a control in its subtree).
[[nodiscard]] inline PointF originOffset(const TControl& inner, const TControl& ancestor)
{
    const RectF r = rectInAncestor(inner, ancestor);
    return {-r.left, -r.top};
}

} // namespace tk
