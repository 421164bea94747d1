#pragma once

#include "toolkit/graphics/RectF.h"

#include <vector>

namespace tk {

class TTreeObject;

// How a control places itself inside its parent's content area.
enum class TAlignLayout {
    None,
    Top,
    Left,
    Right,
    Bottom,
    MostTop,
    MostBottom,
    MostLeft,
    MostRight,
    Client,
    Contents,
    Center,
    VertCenter,
    HorzCenter,
    Horizontal,
    Vertical,
    Scale,
    Fit,
    FitLeft,
    FitRight,
};

// Lays out the aligned controls among `children` inside a parent of size `full`, whose content
// area is `content` (the full rectangle less the parent's inner margins). Edge alignments take
// their strip from what remains in the order most-top, most-bottom, most-left, most-right, top,
// bottom, left, right (each kind in child order); client and the centring kinds use the rest;
// contents-aligned controls fill the whole parent. Each child keeps its own outer padding.
void alignControls(const std::vector<TTreeObject*>& children, const RectF& full, const RectF& content);

} // namespace tk
