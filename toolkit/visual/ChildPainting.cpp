/*
 * Paints child controls in list order, so that later ones lie on top, and passes over those that
 * are hidden or cannot touch the dirty rectangle.
 */
#include "toolkit/visual/ChildPainting.h"

#include "toolkit/visual/Control.h"

namespace tk {

void paintChildControls(QPainter& painter, const TTreeObject& parent, const QRectF& dirty)
{
    paintChildControls(painter, parent.children(), 0, parent.children().size(), dirty);
}

void paintChildControls(QPainter& painter, const std::vector<TTreeObject*>& children, std::size_t from,
                        std::size_t to, const QRectF& dirty)
{
    // The indexes count all children, controls or not, and to must not exceed the list's size.
    for (std::size_t i = from; i < to; ++i) {
        auto* c = dynamic_cast<TControl*>(children[i]);
        if (!c || !c->isVisible())
            continue;
        // Children whose painting cannot reach the part being painted keep their pixels.
        if (!c->paintBounds().toQRectF().intersects(dirty))
            continue;
        c->paintTree(painter);
    }
}

} // namespace tk
