/*
 * Narrows the ellipse's rectangle to a centred square; the painting and look outline inherited
 * from TEllipse pick it up through the virtual ellipseRect().
 */
#include "toolkit/shapes/Circle.h"

#include "toolkit/core/ClassBuilder.h"

#include <algorithm>

namespace tk {

TCircle::TCircle(TComponent* owner)
    : TEllipse(owner)
{
}

RectF TCircle::ellipseRect() const
{
    const RectF r = shapeRect();
    // A 100 by 60 rectangle gives d = 60, spanning 20 to 80 across.
    const float d = std::min(r.width(), r.height());
    const float left = r.left + (r.width() - d) / 2.0f;
    const float top = r.top + (r.height() - d) / 2.0f;
    return {left, top, left + d, top + d};
}

void TCircle::registerClass()
{
    ClassBuilder<TCircle>("TCircle", u"TEllipse");
}

} // namespace tk
