#include "toolkit/shapes/Ellipse.h"

#include "toolkit/core/ClassBuilder.h"

#include <QPainter>
#include <QPainterPath>

namespace tk {

TEllipse::TEllipse(TComponent* owner)
    : TShape(owner)
{
}

void TEllipse::paint(QPainter& painter)
{
    const RectF r = ellipseRect();
    if (r.isEmpty())
        return;
    QPainterPath path;
    path.addEllipse(r.toQRectF());
    fillAndStroke(painter, path, localRect().toQRectF());
}

void TEllipse::registerClass()
{
    ClassBuilder<TEllipse>("TEllipse", u"TShape");
}

} // namespace tk
