#pragma once

#include "toolkit/core/ObjectNode.h"

#include <QString>

#include <memory>

namespace tk {

// A style sheet: the object tree of a style text, kept as read. Controls take copies of its
// styles; the sheet itself is never changed.
class StyleSheet {
public:
    StyleSheet() = default;
    explicit StyleSheet(ObjectNode root);
    // Reads a sheet from style text; throws EReadError naming the line on bad text.
    [[nodiscard]] static std::shared_ptr<const StyleSheet> fromText(QStringView text);

    [[nodiscard]] const ObjectNode& root() const { return m_root; }
    // The first object, depth first in child order, whose StyleName matches without regard to
    // case; the search does not descend into objects that are styled controls themselves.
    [[nodiscard]] const ObjectNode* find(QStringView styleName) const;

private:
    ObjectNode m_root;
};

// The StyleName an object of a style text is given, or an empty text.
[[nodiscard]] QString styleNameOf(const ObjectNode& node);

} // namespace tk
