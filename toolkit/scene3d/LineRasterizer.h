#pragma once

#include "toolkit/graphics/AlphaColor.h"

#include <QImage>
#include <QLineF>

#include <span>

namespace tk {

// Draws straight lines `width` pixels wide (measured across the line's major axis: one pixel a
// row of a flat line, one a column of a steep one), anti-aliased, in one colour, blended over
// what the image holds (source over). The image must be in the premultiplied 32-bit format.
// Pixel (i, j) covers the square from (i, j) to (i + 1, j + 1); lines are cut to the image
// first.
//
// The 3D view draws its grid with this rather than with QPainter: a few hundred long,
// translucent one-pixel lines cost QPainter's raster engine tens of milliseconds per frame,
// since it blends such lines pixel by pixel through its general span functions.
void drawAntialiasedLines(QImage& image, std::span<const QLineF> lines, AlphaColor color, double width = 1.0);

} // namespace tk
