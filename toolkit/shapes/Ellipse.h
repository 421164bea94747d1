#pragma once

#include "toolkit/shapes/Shape.h"

namespace tk {

// An ellipse filling the shape's rectangle.
class TEllipse : public TShape {
public:
    explicit TEllipse(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TEllipse"); }
    static void registerClass();

    [[nodiscard]] RoundedRect lookOutline() const override;

protected:
    void paint(QPainter& painter) override;
    // The ellipse's rectangle; a circle takes the centred square inside it.
    [[nodiscard]] virtual RectF ellipseRect() const { return shapeRect(); }
};

} // namespace tk
