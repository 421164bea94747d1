/*
 * Draws an ellipse and reports its outer outline, both from the virtual ellipseRect(), so a
 * subclass reshapes them together by overriding that one method.
 */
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

RoundedRect TEllipse::lookOutline() const
{
    // The left gap between local and shape rectangle is added back on all four sides.
    const float inset = shapeRect().left - localRect().left;
    const RectF outer = ellipseRect().inflated(inset, inset);
    return RoundedRect::uniform(outer, {outer.width() / 2.0f, outer.height() / 2.0f});
}

void TEllipse::registerClass()
{
    ClassBuilder<TEllipse>("TEllipse", u"TShape");
}

} // namespace tk
