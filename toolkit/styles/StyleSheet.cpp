#include "toolkit/styles/StyleSheet.h"

#include "toolkit/core/ClassRegistry.h"
#include "toolkit/core/ObjectText.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace tk {

namespace {

std::shared_ptr<const StyleSheet> readSheet(QStringView text)
{
    return std::make_shared<const StyleSheet>(readObjectText(text));
}

// A reading of a text made ahead: it runs once, on the thread that comes to it first, and the
// others wait for its end.
class SheetReading {
public:
    explicit SheetReading(QString text)
        : m_text(std::move(text))
    {
    }

    [[nodiscard]] const QString& text() const { return m_text; }

    void run()
    {
        std::call_once(m_once, [this] {
            try {
                m_sheet = readSheet(m_text);
            } catch (...) {
                m_error = std::current_exception();
            }
        });
    }

    // The sheet read, or the error the reading met, thrown again.
    std::shared_ptr<const StyleSheet> take()
    {
        run();
        if (m_error)
            std::rethrow_exception(m_error);
        return m_sheet;
    }

private:
    QString m_text;
    std::once_flag m_once;
    std::shared_ptr<const StyleSheet> m_sheet;
    std::exception_ptr m_error;
};

std::mutex& readingsGuard()
{
    static std::mutex guard;
    return guard;
}

// The readings made ahead and not yet taken.
std::vector<std::shared_ptr<SheetReading>>& readings()
{
    static std::vector<std::shared_ptr<SheetReading>> made;
    return made;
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
    std::shared_ptr<SheetReading> ahead;
    {
        const std::lock_guard lock(readingsGuard());
        auto& made = readings();
        const auto it = std::find_if(made.begin(), made.end(), [&](const auto& r) { return r->text() == text; });
        if (it != made.end()) {
            ahead = *it;
            made.erase(it);
        }
    }
    return ahead ? ahead->take() : readSheet(text);
}

std::function<void()> StyleSheet::readAhead(QString text)
{
    auto reading = std::make_shared<SheetReading>(std::move(text));
    {
        const std::lock_guard lock(readingsGuard());
        readings().push_back(reading);
    }
    return [reading] { reading->run(); };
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
