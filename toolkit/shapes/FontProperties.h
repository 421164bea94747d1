#pragma once

#include "toolkit/core/ClassBuilder.h"
#include "toolkit/graphics/Font.h"

namespace tk {

// Sets the style flags of a font from a definition's set [fsBold, fsItalic, fsUnderline,
// fsStrikeOut]; an unknown word is an error naming the line and the word.
void setFontStyle(TFont& font, const ObjectValue& set);

// Font.Family, Font.Size and Font.Style for a class with font() and setFont(TFont), each
// changing one side of the font. Font.Size is a run-time path too, for animations.
template <class T>
void addFontProperties(ClassBuilder<T>& b)
{
    b.custom("Font.Family",
             [](T& c, const ObjectValue& v, const LoadContext&) {
                 TFont f = c.font();
                 f.family = value::toString(v);
                 c.setFont(f);
             })
        .floatPath("Font.Size", [](const T& c) { return c.font().size; },
                   [](T& c, float size) {
                       TFont f = c.font();
                       f.size = size;
                       c.setFont(f);
                   })
        .custom("Font.Style", [](T& c, const ObjectValue& v, const LoadContext&) {
            TFont f = c.font();
            setFontStyle(f, v);
            c.setFont(f);
        });
}

} // namespace tk
