#pragma once

#include "toolkit/core/ObjectNode.h"

#include <QString>
#include <QStringView>

namespace tk {

// The deepest nesting of objects and collection items the reader accepts.
inline constexpr int kObjectTextMaxDepth = 200;

// Reads one root object and everything inside it from its text form:
//   object Name: TClass / inherited Name: TClass / object TClass
//     Property = value ...
//     object Child: TClass ... end
//   end
// A leading byte-order mark is skipped. Bad text throws EReadError with a message of the form
// "line 12: expected '=' after property name 'Caption' but found 'Visualizar'"; a construct
// that is never closed names the line where it started.
[[nodiscard]] ObjectNode readObjectText(QStringView text);

// Writes the tree in canonical form: two spaces of indentation per level, LF line ends,
// properties before children. Reading the result gives back an equal tree (line numbers aside).
[[nodiscard]] QString writeObjectText(const ObjectNode& root);

} // namespace tk
