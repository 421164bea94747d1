#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>

namespace tk {

// Upper-cases the ASCII letters a to z and leaves every other character as it is, so that
// comparisons of file extensions do not depend on the user's language ("ı" stays "ı").
[[nodiscard]] QString asciiUpper(QStringView text);

// Fills a message pattern: each "%s" takes the next argument, "%%" writes one "%", and any
// other "%" stands for itself. Arguments are inserted as they are, so a "%s" inside an
// argument is never filled in turn (which QString::arg chains would do).
// Example: formatMessage(u"Cannot open file \"%s\". %s", {name, reason}).
[[nodiscard]] QString formatMessage(QStringView pattern, std::initializer_list<QStringView> arguments);

} // namespace tk
