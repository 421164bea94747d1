#pragma once

#include <QFont>
#include <QString>

namespace tk {

// The font of a text: family, size in pixels and style. An empty family stands for the
// application's font family.
struct TFont {
    QString family;
    float size = 11;
    bool bold = false, italic = false, underline = false, strikeout = false;

    // The Qt font; the size is a pixel size, rounded to whole pixels.
    [[nodiscard]] QFont toQFont() const;

    [[nodiscard]] bool operator==(const TFont&) const = default;
};

} // namespace tk
