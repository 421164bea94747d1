#pragma once

#include <QString>
#include <QStringView>

#include <exception>

namespace tk {

// The text the application's default error display shows for an exception that escaped an
// event handler: the message of the innermost exception of the chain (Exception::baseException),
// or what() decoded as UTF-8 for an exception that is not one of ours, with the full stop rule
// applied (withFullStop).
[[nodiscard]] QString errorDisplayText(const std::exception& error);

// Appends "." when the last character's code is above 46, the code of "." itself. The rule is
// a plain comparison of codes, not of meaning: a message ending in a letter, a digit, ")" or
// even "?" gets the full stop, while one ending in a space, "!", a quote, ",", "-" or "."
// keeps its end. An empty message stays empty.
[[nodiscard]] QString withFullStop(QStringView message);

// Whether an exception is the silent kind (EAbort) that ends a command without any message.
[[nodiscard]] bool isSilentException(const std::exception& error);

} // namespace tk
