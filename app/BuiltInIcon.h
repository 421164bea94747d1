#pragma once

#include <cstdint>
#include <span>

// One size of the program's icon, decoded by the build from the rendering of that size:
// size × size ARGB32 pixels (QImage::Format_ARGB32), row by row, as the window system takes
// them: premultiplied by Qt and unpremultiplied again, as when the window read the files.
struct BuiltInIconPixels {
    int size;
    const std::uint32_t* pixels;
};

// Every size the build renders, in the order of their folders' names (128x128 before 16x16).
extern const std::span<const BuiltInIconPixels> kBuiltInIconPixels;
