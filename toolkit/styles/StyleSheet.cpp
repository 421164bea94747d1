#include "toolkit/styles/StyleSheet.h"

#include "toolkit/core/ClassRegistry.h"
#include "toolkit/core/ObjectText.h"

namespace tk {

namespace {

// Adds the objects below node, depth first in child order, each under its case-folded style
// name unless an earlier object has that name; objects that are styled controls are not
// descended into.
void indexBelow(const ObjectNode& node, QHash<QString, const ObjectNode*>& index)
{
    for (const ObjectNode& child : node.children) {
        if (const QString name = styleNameOf(child).toCaseFolded(); !name.isEmpty() && !index.contains(name))
            index.insert(name, &child);
        const ClassInfo* info = ClassRegistry::instance().find(child.className);
        if (info && info->isStyledControl())
            continue;
        indexBelow(child, index);
    }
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
    const std::lock_guard lock(m_indexGuard);
    const std::uint64_t classes = ClassRegistry::instance().changes();
    if (m_indexedClasses != classes) {
        m_index.clear();
        if (const QString name = styleNameOf(m_root); !name.isEmpty())
            m_index.insert(name.toCaseFolded(), &m_root);
        indexBelow(m_root, m_index);
        m_indexedClasses = classes;
    }
    return m_index.value(styleName.toString().toCaseFolded(), nullptr);
}

} // namespace tk
