#pragma once

#include <QByteArray>
#include <QString>

namespace tk {

// Reads all bytes of a file at once. The file is opened for reading only and, for as long as
// it is read, others may go on reading it but not write it: on Unix the reader takes a shared
// advisory lock, so a file that another process holds under a write lock cannot be read.
// A file that cannot be opened raises EFOpenError with the message
//   Cannot open file "<full name>". <reason>
// where the full name is the absolute path and the reason is the system's text for the error.
[[nodiscard]] QByteArray readFileBytes(const QString& fileName);

} // namespace tk
