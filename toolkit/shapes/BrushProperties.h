#pragma once

#include "toolkit/core/ClassBuilder.h"
#include "toolkit/graphics/Brush.h"

#include <functional>

namespace tk {

// Readers of the brush values of definitions; each throws EReadError naming the line.
namespace brushvalue {
[[nodiscard]] TBrushKind toKind(const ObjectValue& v);
[[nodiscard]] TGradientStyle toGradientStyle(const ObjectValue& v);
// A collection "< item Color = xFF505050 Offset = 0.0 end ... >" of gradient stops.
[[nodiscard]] std::vector<TGradientPoint> toGradientPoints(const ObjectValue& v);
} // namespace brushvalue

// Registers the dotted properties of one brush of a class under a prefix ("Fill", "Stroke",
// "Brush"): Kind, Color, Gradient.Points, Gradient.Style and the gradient's start and stop
// positions (.X, .Y and .Point). The brush is read with `get` and written back whole with `set`,
// so the object repaints once per line. "<prefix>.Color" is also the run-time colour path that
// animations write, which on a gradient brush changes only the first stop.
template <class T>
void addBrushProperties(ClassBuilder<T>& b, const QString& prefix, std::function<TBrush(const T&)> get,
                        std::function<void(T&, const TBrush&)> set)
{
    auto edit = [get, set](std::function<void(TBrush&, const ObjectValue&)> change) {
        return [get, set, change](T& o, const ObjectValue& v, const LoadContext&) {
            TBrush brush = get(o);
            change(brush, v);
            set(o, brush);
        };
    };
    b.custom(prefix + QStringLiteral(".Kind"),
             edit([](TBrush& br, const ObjectValue& v) { br.setKind(brushvalue::toKind(v)); }));
    b.custom(prefix + QStringLiteral(".Gradient.Points"), edit([](TBrush& br, const ObjectValue& v) {
                 TGradient g = br.gradient();
                 g.points = brushvalue::toGradientPoints(v);
                 br.setGradient(g);
             }));
    b.custom(prefix + QStringLiteral(".Gradient.Style"), edit([](TBrush& br, const ObjectValue& v) {
                 TGradient g = br.gradient();
                 g.style = brushvalue::toGradientStyle(v);
                 br.setGradient(g);
             }));
    const std::pair<const char*, PointF TGradient::*> positions[] = {{"StartPosition", &TGradient::startPosition},
                                                                     {"StopPosition", &TGradient::stopPosition}};
    for (const auto& [name, member] : positions) {
        const QString base = prefix + QStringLiteral(".Gradient.") + QLatin1String(name);
        b.custom(base + QStringLiteral(".X"), edit([member](TBrush& br, const ObjectValue& v) {
                     TGradient g = br.gradient();
                     (g.*member).x = value::toFloat(v);
                     br.setGradient(g);
                 }));
        b.custom(base + QStringLiteral(".Y"), edit([member](TBrush& br, const ObjectValue& v) {
                     TGradient g = br.gradient();
                     (g.*member).y = value::toFloat(v);
                     br.setGradient(g);
                 }));
        b.custom(base + QStringLiteral(".Point"), edit([member](TBrush& br, const ObjectValue& v) {
                     const std::vector<float> n = value::toTuple(v, 2);
                     TGradient g = br.gradient();
                     g.*member = PointF{n[0], n[1]};
                     br.setGradient(g);
                 }));
    }

    // A definition's Color line sets the stored solid colour whatever the kind, so that the order
    // of the Kind, Color and Points lines does not matter; at run time the colour path follows
    // the animation rule instead.
    PropertyAccess color;
    color.name = prefix + QStringLiteral(".Color");
    color.load = [get, set](TComponent& c, const ObjectValue& v, const LoadContext&) {
        T& o = static_cast<T&>(c);
        TBrush brush = get(o);
        brush.setSolidColor(value::toColor(v));
        set(o, brush);
    };
    color.getColor = [get](const TComponent& c) { return get(static_cast<const T&>(c)).color(); };
    color.setColor = [get, set](TComponent& c, AlphaColor a) {
        T& o = static_cast<T&>(c);
        TBrush brush = get(o);
        brush.setColor(a);
        set(o, brush);
    };
    b.info().addProperty(std::move(color));
}

} // namespace tk
