#pragma once

#include <QColor>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace tk {

// A colour as one 32-bit value $AARRGGBB: alpha in the top byte, then red, green and blue.
// Style texts and shapes pass colours around in this form, so it stays a plain integer.
using AlphaColor = std::uint32_t;

[[nodiscard]] constexpr std::uint8_t alpha(AlphaColor c) { return static_cast<std::uint8_t>(c >> 24); }
[[nodiscard]] constexpr std::uint8_t red(AlphaColor c) { return static_cast<std::uint8_t>(c >> 16); }
[[nodiscard]] constexpr std::uint8_t green(AlphaColor c) { return static_cast<std::uint8_t>(c >> 8); }
[[nodiscard]] constexpr std::uint8_t blue(AlphaColor c) { return static_cast<std::uint8_t>(c); }

[[nodiscard]] constexpr AlphaColor makeColor(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return (AlphaColor{a} << 24) | (AlphaColor{r} << 16) | (AlphaColor{g} << 8) | AlphaColor{b};
}

// QRgb has the same layout, so the conversions are exact in both directions.
[[nodiscard]] inline QColor toQColor(AlphaColor c) { return QColor::fromRgba(c); }
[[nodiscard]] inline AlphaColor fromQColor(const QColor& c) { return c.rgba(); }

// The named colours that the toolkit's own code refers to; namedColor() knows all of them.
namespace claColor {
inline constexpr AlphaColor claNull = 0x00000000U;
inline constexpr AlphaColor claBlack = 0xFF000000U;
inline constexpr AlphaColor claWhite = 0xFFFFFFFFU;
inline constexpr AlphaColor claGray = 0xFF808080U;
inline constexpr AlphaColor claDimgray = 0xFF696969U;
inline constexpr AlphaColor claLightgray = 0xFFD3D3D3U;
inline constexpr AlphaColor claRed = 0xFFFF0000U;
} // namespace claColor
using namespace claColor;

// Looks up a colour name such as "claAliceblue" or "CLAYELLOWGREEN": the web and X11 colour
// names behind the prefix "cla", in any letter case, plus "claNull" for fully transparent.
// Both spellings "gray" and "grey" are known. Unknown names give nothing.
[[nodiscard]] std::optional<AlphaColor> namedColor(QStringView name);

// Reads a colour as written in style and definition texts: "x" or "$" followed by exactly eight
// hexadecimal digits AARRGGBB (either letter case), or else a colour name as namedColor() takes it.
[[nodiscard]] std::optional<AlphaColor> parseColorText(QStringView text);

} // namespace tk
