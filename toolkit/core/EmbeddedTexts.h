#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace tk {

// Texts built into the program (definitions, style sheets), found by name at run time.
void registerEmbeddedText(const QString& name, std::string_view utf8);
[[nodiscard]] std::optional<QString> embeddedText(QStringView name);

} // namespace tk
