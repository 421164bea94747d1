#pragma once

#include "toolkit/core/ObjectNode.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace tk {

// A style sheet: the object tree of a style text, kept as read. Controls take copies of its
// styles; the sheet itself is never changed.
class StyleSheet {
public:
    StyleSheet() = default;
    explicit StyleSheet(ObjectNode root);
    // Reads a sheet from style text; throws EReadError naming the line on bad text.
    [[nodiscard]] static std::shared_ptr<const StyleSheet> fromText(QStringView text);
    // A reading of text for a thread of the caller's to run ahead, so that a program can read
    // the sheets its window will need while it starts. The next fromText of an equal text takes
    // that reading's sheet, or the error it met, instead of reading the text again: it waits
    // for the reading if it runs, and makes it there and then if it has not begun.
    [[nodiscard]] static std::function<void()> readAhead(QString text);

    [[nodiscard]] const ObjectNode& root() const { return m_root; }
    // The first object, depth first in child order, whose StyleName matches without regard to
    // case; the search does not descend into objects that are styled controls themselves.
    [[nodiscard]] const ObjectNode* find(QStringView styleName) const;

private:
    ObjectNode m_root;
    // Every style name of the sheet (case-folded) with the first object that find gives for it,
    // made on the first find. Which objects are styled controls depends on the classes
    // registered, so the index is made again when they change.
    mutable std::mutex m_indexGuard;
    mutable QHash<QString, const ObjectNode*> m_index;
    mutable std::uint64_t m_indexedClasses = 0; // none yet
};

// The StyleName an object of a style text is given, or an empty text.
[[nodiscard]] QString styleNameOf(const ObjectNode& node);

} // namespace tk
