#pragma once

#include "toolkit/visual/Control.h"

#include <functional>

namespace tk {

// A transparent control the grid puts into a part of its look, so that what the grid draws
// (row shading, cell texts, header items) lies at the right depth among the look's own
// shapes: the row shading under the selection mark, the texts above it. It fills its parent
// and never takes the mouse.
class TGridLayer : public TControl {
public:
    using Painter = std::function<void(QPainter&, const RectF&)>;

    TGridLayer(TComponent* owner, Painter painter);

    [[nodiscard]] QString className() const override { return QStringLiteral("TGridLayer"); }

protected:
    void paint(QPainter& painter) override;

private:
    Painter m_painter;
};

} // namespace tk
