/*
 * Resolves a control's style request to a node in a style tree. lookupStyle asks the window's
 * sheet, the default sheet and a process-wide table filled by registerNamedStyle, then falls back
 * to names built by classStyleName. The caller gets a plain pointer and no share in the sheet's
 * ownership.
 */
#include "toolkit/styles/StyleLookup.h"

#include "toolkit/styles/StyleSheet.h"

#include <QHash>

namespace tk {

namespace {

struct NamedStyle {
    // Keeps the sheet alive while the entry exists; node itself owns nothing.
    std::shared_ptr<const StyleSheet> holder;
    const ObjectNode* node = nullptr;
};

QHash<QString, NamedStyle>& namedStyles()
{
    static QHash<QString, NamedStyle> styles;
    return styles;
}

const ObjectNode* findInSheet(const StyleSheet* sheet, const QString& name)
{
    return sheet && !name.isEmpty() ? sheet->find(name) : nullptr;
}

} // namespace

QString classStyleName(const QString& className)
{
    if (className.isEmpty())
        return {};
    // TButton gives Buttonstyle; the sheets ignore case.
    return className.mid(1) + QStringLiteral("style");
}

void registerNamedStyle(const QString& name, std::shared_ptr<const StyleSheet> holder, const ObjectNode* node)
{
    // Registering a name again replaces the entry and releases its holder.
    namedStyles().insert(name.toLower(), NamedStyle{std::move(holder), node});
}

const ObjectNode* findNamedStyle(QStringView name)
{
    auto it = namedStyles().constFind(name.toString().toLower());
    return it == namedStyles().constEnd() ? nullptr : it->node;
}

const ObjectNode* lookupStyle(const StyleRequest& r, const StyleSources& s)
{
    // A lookup equal to the control's own style name skips the registry, but the loops below still
    // try it in both sheets.
    const bool hasLookup = !r.styleLookup.isEmpty()
        && r.styleLookup.compare(r.ownStyleName, Qt::CaseInsensitive) != 0;
    if (hasLookup) {
        if (const ObjectNode* n = findInSheet(s.windowSheet, r.styleLookup))
            return n;
        if (const ObjectNode* n = findInSheet(s.defaultStyle, r.styleLookup))
            return n;
        if (const ObjectNode* n = findNamedStyle(r.styleLookup))
            return n;
    }
    const QString classStyle = classStyleName(r.className);
    for (const QString& name : {r.styleLookup, classStyle}) {
        if (const ObjectNode* n = findInSheet(s.windowSheet, name))
            return n;
    }
    // The parent class comes last, and only here.
    for (const QString& name : {r.styleLookup, classStyle, classStyleName(r.parentClassName)}) {
        if (const ObjectNode* n = findInSheet(s.defaultStyle, name))
            return n;
    }
    return nullptr;
}

} // namespace tk
