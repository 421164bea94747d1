/*
 * Turns a set of style words into a font's four flags, ignoring case.
 */
#include "toolkit/shapes/FontProperties.h"

namespace tk {

void setFontStyle(TFont& font, const ObjectValue& set)
{
    // Clearing first makes the set replace the old style, so an empty set gives a plain font. An
    // unknown word throws with earlier words already applied to `font`.
    font.bold = font.italic = font.underline = font.strikeout = false;
    for (const QString& w : value::toSet(set)) {
        if (w.compare(QLatin1String("fsBold"), Qt::CaseInsensitive) == 0)
            font.bold = true;
        else if (w.compare(QLatin1String("fsItalic"), Qt::CaseInsensitive) == 0)
            font.italic = true;
        else if (w.compare(QLatin1String("fsUnderline"), Qt::CaseInsensitive) == 0)
            font.underline = true;
        else if (w.compare(QLatin1String("fsStrikeOut"), Qt::CaseInsensitive) == 0)
            font.strikeout = true;
        else
            throw EReadError(QStringLiteral("line %1: unknown font style '%2'").arg(set.line).arg(w));
    }
}

} // namespace tk
