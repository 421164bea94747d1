#pragma once

#include "toolkit/graphics/AlphaColor.h"

namespace tk {

// Converts hue, saturation and lightness, each from 0 to 1, to an opaque colour.
// The arithmetic follows fixed 32-bit float roundings (see HslColor.cpp), so a hue slider and
// the line it colours agree to the last bit: hslToColor(0.5f, 0.9f, 0.5f) is $FF0DF2F2.
[[nodiscard]] AlphaColor hslToColor(float h, float s, float l);

} // namespace tk
