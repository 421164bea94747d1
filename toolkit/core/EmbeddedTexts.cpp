/*
 * Keeps one process-wide table of built-in texts under lower-cased names, so registration and
 * lookup match without regard to case, and decodes the UTF-8 on each lookup.
 */
#include "toolkit/core/EmbeddedTexts.h"

#include <QHash>

namespace tk {

namespace {

QHash<QString, std::string_view>& texts()
{
    static QHash<QString, std::string_view> table;
    return table;
}

} // namespace

void registerEmbeddedText(const QString& name, std::string_view utf8)
{
    // Only the view is stored, so the bytes must outlive every later lookup; registering a name
    // again replaces its earlier text.
    texts().insert(name.toLower(), utf8);
}

std::optional<QString> embeddedText(QStringView name)
{
    auto it = texts().constFind(name.toString().toLower());
    if (it == texts().constEnd())
        return std::nullopt;
    return QString::fromUtf8(it->data(), static_cast<qsizetype>(it->size()));
}

} // namespace tk
