#pragma once

#include "import/PointSource.h"

#include <QStringView>

#include <string>

namespace track {

// Appends "M" (for the first point) or "L", then x, "," and y to the 8-bit path text: ASCII
// bytes as they are, 16-bit text converted to the system code page.
void appendPathPoint(std::string& path, bool first, const CoordinateText& x, const CoordinateText& y);

} // namespace track
