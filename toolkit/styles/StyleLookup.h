#pragma once

#include <QString>

#include <memory>

namespace tk {

class StyleSheet;
struct ObjectNode;

// Where a control's look can come from, in the order they are asked.
struct StyleSources {
    const StyleSheet* windowSheet = nullptr; // the window's own style book
    const StyleSheet* defaultStyle = nullptr; // the toolkit's built-in look
};

// What is known of the control that needs a look.
struct StyleRequest {
    QString styleLookup;     // the control's StyleLookup (may be empty)
    QString ownStyleName;    // the control's own StyleName
    QString className;       // e.g. "TButton"
    QString parentClassName; // e.g. "TCustomButton"; may be empty
};

// The class style name: the class name without its first letter, followed by "style".
[[nodiscard]] QString classStyleName(const QString& className);

// Finds the style a control takes: its StyleLookup in the window's sheet, the default style and
// the registry of named styles; then the class style names. Names compare without regard to case
// and the first match wins. Returns nullptr when the name is found nowhere.
[[nodiscard]] const ObjectNode* lookupStyle(const StyleRequest& request, const StyleSources& sources);

// Named style objects registered by code, the last place a StyleLookup is searched.
void registerNamedStyle(const QString& name, std::shared_ptr<const StyleSheet> holder, const ObjectNode* node);
[[nodiscard]] const ObjectNode* findNamedStyle(QStringView name);

} // namespace tk
