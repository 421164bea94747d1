#include "toolkit/visual/ChildPainting.h"

#include "toolkit/visual/Control.h"

namespace tk {

void paintChildControls(QPainter& painter, const TTreeObject& parent, const QRectF& dirty)
{
    for (TTreeObject* child : parent.children()) {
        auto* c = dynamic_cast<TControl*>(child);
        if (!c || !c->isVisible())
            continue;
        // Children whose painting cannot reach the part being painted keep their pixels.
        if (!c->paintBounds().toQRectF().intersects(dirty))
            continue;
        c->paintTree(painter);
    }
}

} // namespace tk
