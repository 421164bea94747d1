#pragma once

#include <QString>

namespace tk {

// One entry of a grid link's column list: which field the column shows and how it looks.
struct GridLinkColumn {
    QString memberName; // the field's name
    QString header;
    float width = 64.0f;
    bool visible = true;

    [[nodiscard]] bool operator==(const GridLinkColumn&) const = default;
};

} // namespace tk
