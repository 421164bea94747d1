/*
 * Builds a QFont on top of the application font, so an empty family leaves that font's family in
 * place.
 */
#include "toolkit/graphics/Font.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace tk {

QFont TFont::toQFont() const
{
    QFont font = QGuiApplication::font();
    if (!family.isEmpty())
        font.setFamily(family);
    // Qt ignores pixel sizes below 1, so 0.4 is raised to 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeout);
    return font;
}

} // namespace tk
