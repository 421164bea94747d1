#include "toolkit/styles/StyleSheet.h"

#include "toolkit/core/ClassRegistry.h"
#include "toolkit/core/ObjectText.h"

namespace tk {

namespace {

const ObjectNode* findIn(const ObjectNode& node, QStringView styleName)
{
    for (const ObjectNode& child : node.children) {
        if (styleNameOf(child).compare(styleName, Qt::CaseInsensitive) == 0)
            return &child;
        const ClassInfo* info = ClassRegistry::instance().find(child.className);
        if (info && info->isStyledControl())
            continue;
        if (const ObjectNode* found = findIn(child, styleName))
            return found;
    }
    return nullptr;
}

} // namespace

QString styleNameOf(const ObjectNode& node)
{
    for (const ObjectProperty& p : node.properties) {
        if (p.name.compare(QLatin1String("StyleName"), Qt::CaseInsensitive) == 0
            && p.value.kind == ObjectValue::Kind::String)
            return p.value.text;
    }
    return {};
}

StyleSheet::StyleSheet(ObjectNode root)
    : m_root(std::move(root))
{
}

std::shared_ptr<const StyleSheet> StyleSheet::fromText(QStringView text)
{
    return std::make_shared<const StyleSheet>(readObjectText(text));
}

const ObjectNode* StyleSheet::find(QStringView styleName) const
{
    if (styleName.isEmpty())
        return nullptr;
    if (styleNameOf(m_root).compare(styleName, Qt::CaseInsensitive) == 0)
        return &m_root;
    return findIn(m_root, styleName);
}

} // namespace tk
