#pragma once

#include "toolkit/shapes/Ellipse.h"

namespace tk {

// A circle inscribed in the shape's rectangle, centred in it.
class TCircle : public TEllipse {
public:
    explicit TCircle(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TCircle"); }
    static void registerClass();

protected:
    [[nodiscard]] RectF ellipseRect() const override;
};

} // namespace tk
