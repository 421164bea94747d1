#pragma once

#include "toolkit/graphics/RectF.h"
#include "toolkit/graphics/RoundedRect.h"

#include <QFlags>
#include <QPainterPath>

namespace tk {

struct ObjectValue;

// The corners of a rectangle that take the corner shape (crTopLeft, crTopRight, crBottomLeft,
// crBottomRight).
enum class TCorner { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8 };
using TCorners = QFlags<TCorner>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TCorners)
inline constexpr TCorners kAllCorners = TCorners(TCorner::TopLeft) | TCorner::TopRight | TCorner::BottomLeft | TCorner::BottomRight;

// How a shaped corner looks: a quarter ellipse bulging out (ctRound), a straight cut (ctBevel),
// a quarter ellipse cut into the rectangle (ctInnerRound), or a square notch (ctInnerLine).
enum class TCornerType { Round, Bevel, InnerRound, InnerLine };

// The sides of a rectangle that carry its stroke (sdTop, sdLeft, sdBottom, sdRight).
enum class TSide { Top = 1, Left = 2, Bottom = 4, Right = 8 };
using TSides = QFlags<TSide>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TSides)
inline constexpr TSides kAllSides = TSides(TSide::Top) | TSide::Left | TSide::Bottom | TSide::Right;

// The outline of `rect` with the listed corners shaped by radii rx and ry (each limited to half
// the rectangle's width or height). Radii of 0 give the plain rectangle.
[[nodiscard]] QPainterPath cornerRectPath(const RectF& rect, float rx, float ry, TCorners corners, TCornerType type);

// The open outline of only the listed sides of `rect`, each from corner to corner, for a
// rectangle whose stroke is drawn on some of its sides only. Shaped corners are left out.
[[nodiscard]] QPainterPath sidesPath(const RectF& rect, float rx, float ry, TCorners corners, TSides sides);

// `rect` with the listed corners rounded with `radius` and the others square.
[[nodiscard]] RoundedRect roundedCorners(const RectF& rect, SizeF radius, TCorners corners);

// Readers of the definition sets [crTopLeft, ...] and [sdTop, ...]; unknown words throw EReadError.
[[nodiscard]] TCorners cornersFromValue(const ObjectValue& v);
[[nodiscard]] TSides sidesFromValue(const ObjectValue& v);

} // namespace tk
