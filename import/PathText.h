#pragma once

#include <QStringView>

#include <string>

namespace track {

// Appends "M" (for the first point) or "L", then x, "," and y to the 8-bit path text, converted
// to the system code page.
void appendPathPoint(std::string& path, bool first, QStringView x, QStringView y);

} // namespace track
