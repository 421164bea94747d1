#pragma once

#include "toolkit/visual/PartGeometry.h"
#include "toolkit/controls/StyledControl.h"
#include "toolkit/shapes/BrushObject.h"

namespace tk {

// The colour of a brush part of a text field's look ("foreground", "selection"), or `fallback`
// when the look has no such part.
[[nodiscard]] inline AlphaColor lookBrushColor(const TStyledControl& control, QStringView part, AlphaColor fallback)
{
    if (const auto* brush = control.stylePart<TBrushObject>(part))
        return brush->brush().color();
    return fallback;
}

// The rectangle of the look's "content" part in the control's coordinates; the whole control
// when the look has none.
[[nodiscard]] inline RectF contentRect(const TControl& control, const TControl* content)
{
    return content ? rectInAncestor(*content, control) : control.localRect();
}

} // namespace tk
