/*
 * Sets the bounds of a parent's aligned children in two passes. The first cuts strips off a
 * shrinking rectangle for the edge alignments, and the second puts the other kinds into what is
 * left or into the whole parent. The order matters: a client control placed before the last strip
 * was cut would overlap it.
 */
#include "toolkit/visual/AlignLayout.h"

#include "toolkit/visual/Control.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

// Tells the second pass what the first has dealt with. A kind listed here but missing from
// kEdgeOrder would never be placed.
bool isEdge(TAlignLayout a)
{
    switch (a) {
    case TAlignLayout::MostTop:
    case TAlignLayout::MostBottom:
    case TAlignLayout::MostLeft:
    case TAlignLayout::MostRight:
    case TAlignLayout::Top:
    case TAlignLayout::Bottom:
    case TAlignLayout::Left:
    case TAlignLayout::Right:
        return true;
    default:
        return false;
    }
}

// Takes a strip for one edge-aligned control from the remaining area.
void placeEdge(TControl& c, RectF& r)
{
    const RectMargins& p = c.padding();
    switch (c.align()) {
    case TAlignLayout::MostTop:
    case TAlignLayout::Top:
        // With height 20 and padding 2 on each side, in an area starting at 0, the control sits at
        // 2 and the area then starts at 24.
        c.setBounds(r.left + p.left, r.top + p.top, r.width() - p.horizontal(), c.height());
        r.top += c.height() + p.vertical();
        break;
    case TAlignLayout::MostBottom:
    case TAlignLayout::Bottom:
        c.setBounds(r.left + p.left, r.bottom - p.bottom - c.height(), r.width() - p.horizontal(), c.height());
        r.bottom -= c.height() + p.vertical();
        break;
    case TAlignLayout::MostLeft:
    case TAlignLayout::Left:
        c.setBounds(r.left + p.left, r.top + p.top, c.width(), r.height() - p.vertical());
        r.left += c.width() + p.horizontal();
        break;
    case TAlignLayout::MostRight:
    case TAlignLayout::Right:
        c.setBounds(r.right - p.right - c.width(), r.top + p.top, c.width(), r.height() - p.vertical());
        r.right -= c.width() + p.horizontal();
        break;
    default:
        break;
    }
}

// Places a control that fills or centres itself in an area (the rest, or the whole parent).
void placeInArea(TControl& c, const RectF& area)
{
    const RectF a = area.shrunk(c.padding());
    // Padding larger than the area leaves no room, so the size stops at zero instead of going
    // negative.
    const float w = std::max(0.0f, a.width());
    const float h = std::max(0.0f, a.height());
    switch (c.align()) {
    case TAlignLayout::Client:
    case TAlignLayout::Contents:
        c.setBounds(a.left, a.top, w, h);
        break;
    case TAlignLayout::Center:
        // A half pixel of spare room is cut off, not rounded.
        c.setPosition({a.left + std::trunc((w - c.width()) / 2), a.top + std::trunc((h - c.height()) / 2)});
        break;
    case TAlignLayout::VertCenter:
        // trunc cuts towards zero: a control 11 taller than the area starts 5 above it, not 6.
        c.setBounds(a.left, a.top + std::trunc((h - c.height()) / 2), w, c.height());
        break;
    case TAlignLayout::HorzCenter:
        c.setBounds(a.left + std::trunc((w - c.width()) / 2), a.top, c.width(), h);
        break;
    case TAlignLayout::Horizontal:
        // Only the horizontal extent follows the area; y and height stay as they were.
        c.setBounds(a.left, c.y(), w, c.height());
        break;
    case TAlignLayout::Vertical:
        c.setBounds(c.x(), a.top, c.width(), h);
        break;
    case TAlignLayout::Fit:
    case TAlignLayout::FitLeft:
    case TAlignLayout::FitRight: {
        // The ratios below divide by the control's own size.
        if (c.width() <= 0 || c.height() <= 0)
            break;
        // The smaller ratio fits both sides and keeps the shape: 40 by 20 in an area of 100 by 100
        // takes 2.5, not 5, and becomes 100 by 50.
        const float k = std::min(w / c.width(), h / c.height());
        const float fw = c.width() * k;
        const float fh = c.height() * k;
        float left = a.left + (w - fw) / 2;
        if (c.align() == TAlignLayout::FitLeft)
            left = a.left;
        else if (c.align() == TAlignLayout::FitRight)
            left = a.right - fw;
        c.setBounds(left, a.top + (h - fh) / 2, fw, fh);
        break;
    }
    default:
        break;
    }
}

} // namespace

void alignControls(const std::vector<TTreeObject*>& children, const RectF& full, const RectF& content)
{
    static constexpr TAlignLayout kEdgeOrder[] = {
        TAlignLayout::MostTop, TAlignLayout::MostBottom, TAlignLayout::MostLeft, TAlignLayout::MostRight,
        TAlignLayout::Top,     TAlignLayout::Bottom,     TAlignLayout::Left,     TAlignLayout::Right,
    };
    // The children are looked at once per kind of edge: each is told apart from the objects
    // that are no controls only once (a progress bar realigns every few points of a load).
    QVarLengthArray<TControl*, 16> controls;
    for (TTreeObject* o : children) {
        if (auto* c = dynamic_cast<TControl*>(o))
            controls.append(c);
    }
    RectF rest = content;
    for (TAlignLayout kind : kEdgeOrder) {
        for (TControl* c : controls) {
            // A hidden control takes no strip, so its siblings close the gap.
            if (c->isVisible() && c->align() == kind)
                placeEdge(*c, rest);
        }
    }
    for (TControl* c : controls) {
        // None and Scale keep the bounds they have.
        if (c->align() == TAlignLayout::None || c->align() == TAlignLayout::Scale || isEdge(c->align()))
            continue;
        // Contents ignores margins and strips, and is sized even while hidden.
        if (c->align() == TAlignLayout::Contents)
            placeInArea(*c, full);
        else if (c->isVisible())
            placeInArea(*c, rest);
    }
}

} // namespace tk
