/*
 * Turns parsed definition values into brush kinds, gradient styles and gradient stops for the
 * property setters that addBrushProperties registers. The two enum readers look names up in fixed
 * tables, while the stop reader walks a collection item by item. Each returns a fresh value, so a
 * failed read leaves the object's brush as it was.
 */
#include "toolkit/shapes/BrushProperties.h"

#include "toolkit/core/ObjectNode.h"

namespace tk::brushvalue {

TBrushKind toKind(const ObjectValue& v)
{
    return value::toEnum<TBrushKind>(v, {{"bkNone", TBrushKind::None},
                                         {"bkSolid", TBrushKind::Solid},
                                         {"bkGradient", TBrushKind::Gradient},
                                         {"bkBitmap", TBrushKind::Bitmap},
                                         {"bkResource", TBrushKind::Resource},
                                         {"bkGrab", TBrushKind::Grab}});
}

TGradientStyle toGradientStyle(const ObjectValue& v)
{
    return value::toEnum<TGradientStyle>(v, {{"gsLinear", TGradientStyle::Linear}, {"gsRadial", TGradientStyle::Radial}});
}

std::vector<TGradientPoint> toGradientPoints(const ObjectValue& v)
{
    if (v.kind != ObjectValue::Kind::Collection)
        value::fail(v, QStringLiteral("expected a collection of gradient points"));
    std::vector<TGradientPoint> points;
    points.reserve(v.collection.size());
    for (const std::vector<ObjectProperty>& item : v.collection) {
        // A stop that omits Color or Offset keeps the default of TGradientPoint for it; if a
        // property is repeated, the last one wins.
        TGradientPoint point;
        for (const ObjectProperty& p : item) {
            if (p.name.compare(QLatin1String("Color"), Qt::CaseInsensitive) == 0)
                point.color = value::toColor(p.value);
            else if (p.name.compare(QLatin1String("Offset"), Qt::CaseInsensitive) == 0)
                point.offset = value::toFloat(p.value);
            else
                throw EReadError(QStringLiteral("line %1: unknown property '%2' of a gradient point").arg(p.line).arg(p.name));
        }
        // Stops stay in the order written, not sorted by offset, and an empty collection gives an
        // empty list.
        points.push_back(point);
    }
    return points;
}

} // namespace tk::brushvalue
