#include "toolkit/shapes/Corners.h"

#include "toolkit/core/PropertyValues.h"
#include "toolkit/core/ObjectNode.h"
#include "toolkit/rtl/Exception.h"

#include <algorithm>

namespace tk {

namespace {

// One corner: `corner` is the rectangle's corner point, `inX` and `inY` the unit directions
// from it into the rectangle along its two sides. The outline arrives along the side in
// direction inY (from the point corner + inY * ry) and leaves along the side in direction inX.
void addCorner(QPainterPath& path, QPointF corner, QPointF inX, QPointF inY, qreal rx, qreal ry, bool shaped,
               TCornerType type, bool first)
{
    const QPointF arrive{corner.x() + inY.x() * ry, corner.y() + inY.y() * ry};
    const QPointF leave{corner.x() + inX.x() * rx, corner.y() + inX.y() * rx};
    if (!shaped || rx <= 0 || ry <= 0) {
        if (first)
            path.moveTo(corner);
        else
            path.lineTo(corner);
        return;
    }
    if (first)
        path.moveTo(arrive);
    else
        path.lineTo(arrive);
    switch (type) {
    case TCornerType::Round:
        // The control point of a quarter ellipse lies at the corner itself, weighted for a circle.
        path.cubicTo(arrive + (corner - arrive) * 0.5523, leave + (corner - leave) * 0.5523, leave);
        break;
    case TCornerType::Bevel:
        path.lineTo(leave);
        break;
    case TCornerType::InnerRound: {
        // The arc bends towards the inside, around the corner point.
        const QPointF inner = arrive + (leave - corner);
        path.cubicTo(arrive + (inner - arrive) * 0.5523, leave + (inner - leave) * 0.5523, leave);
        break;
    }
    case TCornerType::InnerLine: {
        const QPointF inner = arrive + (leave - corner);
        path.lineTo(inner);
        path.lineTo(leave);
        break;
    }
    }
}

} // namespace

QPainterPath cornerRectPath(const RectF& rect, float rx, float ry, TCorners corners, TCornerType type)
{
    QPainterPath path;
    if (rect.width() <= 0 || rect.height() <= 0)
        return path;
    const qreal x = std::clamp<qreal>(rx, 0, rect.width() / 2.0);
    const qreal y = std::clamp<qreal>(ry, 0, rect.height() / 2.0);
    const QPointF tl{rect.left, rect.top}, tr{rect.right, rect.top};
    const QPointF br{rect.right, rect.bottom}, bl{rect.left, rect.bottom};
    // Clockwise from the middle of the left side, so that every corner is a join inside the
    // outline (a square corner where the outline starts would get a cut stroke); at each corner
    // "inX" is the side the outline leaves by.
    path.moveTo(rect.left, (rect.top + rect.bottom) / 2.0);
    addCorner(path, tl, {1, 0}, {0, 1}, x, y, corners.testFlag(TCorner::TopLeft), type, false);
    addCorner(path, tr, {0, 1}, {-1, 0}, y, x, corners.testFlag(TCorner::TopRight), type, false);
    addCorner(path, br, {-1, 0}, {0, -1}, x, y, corners.testFlag(TCorner::BottomRight), type, false);
    addCorner(path, bl, {0, -1}, {1, 0}, y, x, corners.testFlag(TCorner::BottomLeft), type, false);
    path.closeSubpath();
    return path;
}

QPainterPath sidesPath(const RectF& rect, float rx, float ry, TCorners corners, TSides sides)
{
    QPainterPath path;
    const qreal x = std::clamp<qreal>(rx, 0, std::max(0.0f, rect.width()) / 2.0);
    const qreal y = std::clamp<qreal>(ry, 0, std::max(0.0f, rect.height()) / 2.0);
    auto cut = [&](TCorner c, qreal r) { return corners.testFlag(c) && x > 0 && y > 0 ? r : 0.0; };
    if (sides.testFlag(TSide::Top)) {
        path.moveTo(rect.left + cut(TCorner::TopLeft, x), rect.top);
        path.lineTo(rect.right - cut(TCorner::TopRight, x), rect.top);
    }
    if (sides.testFlag(TSide::Right)) {
        path.moveTo(rect.right, rect.top + cut(TCorner::TopRight, y));
        path.lineTo(rect.right, rect.bottom - cut(TCorner::BottomRight, y));
    }
    if (sides.testFlag(TSide::Bottom)) {
        path.moveTo(rect.right - cut(TCorner::BottomRight, x), rect.bottom);
        path.lineTo(rect.left + cut(TCorner::BottomLeft, x), rect.bottom);
    }
    if (sides.testFlag(TSide::Left)) {
        path.moveTo(rect.left, rect.bottom - cut(TCorner::BottomLeft, y));
        path.lineTo(rect.left, rect.top + cut(TCorner::TopLeft, y));
    }
    return path;
}

TCorners cornersFromValue(const ObjectValue& v)
{
    TCorners corners;
    for (const QString& word : value::toSet(v)) {
        if (word.compare(QLatin1String("crTopLeft"), Qt::CaseInsensitive) == 0)
            corners |= TCorner::TopLeft;
        else if (word.compare(QLatin1String("crTopRight"), Qt::CaseInsensitive) == 0)
            corners |= TCorner::TopRight;
        else if (word.compare(QLatin1String("crBottomLeft"), Qt::CaseInsensitive) == 0)
            corners |= TCorner::BottomLeft;
        else if (word.compare(QLatin1String("crBottomRight"), Qt::CaseInsensitive) == 0)
            corners |= TCorner::BottomRight;
        else
            throw EReadError(QStringLiteral("line %1: unknown corner '%2'").arg(v.line).arg(word));
    }
    return corners;
}

TSides sidesFromValue(const ObjectValue& v)
{
    TSides sides;
    for (const QString& word : value::toSet(v)) {
        if (word.compare(QLatin1String("sdTop"), Qt::CaseInsensitive) == 0)
            sides |= TSide::Top;
        else if (word.compare(QLatin1String("sdLeft"), Qt::CaseInsensitive) == 0)
            sides |= TSide::Left;
        else if (word.compare(QLatin1String("sdBottom"), Qt::CaseInsensitive) == 0)
            sides |= TSide::Bottom;
        else if (word.compare(QLatin1String("sdRight"), Qt::CaseInsensitive) == 0)
            sides |= TSide::Right;
        else
            throw EReadError(QStringLiteral("line %1: unknown side '%2'").arg(v.line).arg(word));
    }
    return sides;
}

RoundedRect roundedCorners(const RectF& rect, SizeF radius, TCorners corners)
{
    const std::pair<TCorner, RoundedRect::Corner> each[] = {{TCorner::TopLeft, RoundedRect::TopLeft},
                                                            {TCorner::TopRight, RoundedRect::TopRight},
                                                            {TCorner::BottomRight, RoundedRect::BottomRight},
                                                            {TCorner::BottomLeft, RoundedRect::BottomLeft}};
    RoundedRect out{rect};
    for (const auto& [flag, corner] : each) {
        if (corners.testFlag(flag))
            out.radii[corner] = radius;
    }
    return out;
}

} // namespace tk
