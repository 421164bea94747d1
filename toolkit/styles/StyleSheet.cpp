#include "toolkit/styles/StyleSheet.h"

#include "toolkit/core/ClassRegistry.h"
#include "toolkit/core/ObjectText.h"

#include <algorithm>
#include <future>
#include <vector>

namespace tk {

namespace {

struct SheetReadAhead {
    QString text;
    std::future<std::shared_ptr<const StyleSheet>> sheet;
};

std::mutex& readAheadGuard()
{
    static std::mutex guard;
    return guard;
}

// The readings started and not yet taken.
std::vector<SheetReadAhead>& readAheads()
{
    static std::vector<SheetReadAhead> readings;
    return readings;
}

std::shared_ptr<const StyleSheet> readSheet(QStringView text)
{
    return std::make_shared<const StyleSheet>(readObjectText(text));
}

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
    std::future<std::shared_ptr<const StyleSheet>> started;
    {
        const std::lock_guard lock(readAheadGuard());
        auto& readings = readAheads();
        const auto it = std::find_if(readings.begin(), readings.end(), [&](const SheetReadAhead& r) { return r.text == text; });
        if (it != readings.end()) {
            started = std::move(it->sheet);
            readings.erase(it);
        }
    }
    return started.valid() ? started.get() : readSheet(text);
}

void StyleSheet::readAhead(QString text)
{
    auto sheet = std::async(std::launch::async, [text] { return readSheet(text); });
    const std::lock_guard lock(readAheadGuard());
    readAheads().push_back({std::move(text), std::move(sheet)});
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
