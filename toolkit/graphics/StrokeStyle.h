#pragma once

namespace tk {

// How the ends of open stroked lines look (scFlat, scRound).
enum class TStrokeCap { Flat, Round };
// How stroked corners look (sjMiter, sjRound, sjBevel).
enum class TStrokeJoin { Miter, Round, Bevel };
// The dash pattern of a stroke (sdSolid, sdDash, sdDot, sdDashDot, sdDashDotDot, sdCustom;
// a custom pattern has no pattern of its own here and draws solid).
enum class TStrokeDash { Solid, Dash, Dot, DashDot, DashDotDot, Custom };

} // namespace tk
