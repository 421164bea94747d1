/*
 * Gives the brush object's class its loadable properties, all under the prefix "Brush", by handing
 * the shared brush registration a getter and a setter.
 */
#include "toolkit/shapes/BrushObject.h"

#include "toolkit/shapes/BrushProperties.h"

namespace tk {

TBrushObject::TBrushObject(TComponent* owner)
    : TTreeObject(owner)
{
}

void TBrushObject::registerClass()
{
    ClassBuilder<TBrushObject> b("TBrushObject", u"TTreeObject");
    addBrushProperties<TBrushObject>(b, QStringLiteral("Brush"), [](const TBrushObject& o) { return o.brush(); },
                                     [](TBrushObject& o, const TBrush& br) { o.setBrush(br); });
}

} // namespace tk
