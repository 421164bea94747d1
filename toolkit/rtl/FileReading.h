#pragma once

#include "toolkit/rtl/MemoryBudget.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace tk {

// Reads all bytes of a file. The file is opened for reading only and, for as long as it is
// read, others may go on reading it but not write it: on Unix the reader takes a shared
// advisory lock, so a file that another process holds under a write lock cannot be read.
// A file that cannot be opened raises EFOpenError with the message
//   Cannot open file "<full name>". <reason>
// where the full name is the absolute path and the reason is the system's text for the error.
// The read keeps within a memory budget: a file larger than the budget allows, or a source
// without a size that goes on past it, raises EOutOfMemory (see MemoryBudget), and nothing
// read is kept. Without a budget, the bytes alone must fit in what the process can get.
//
// A file is read in pieces of at most kFileReadPiece bytes. `betweenPieces`, when given, is
// called before every piece after the first, so that a caller can let its window handle events
// meanwhile; a file of one piece is read without a call. The budget is checked before the first
// piece and after each one.
[[nodiscard]] QByteArray readFileBytes(const QString& fileName, const MemoryBudget& budget,
                                       const std::function<void()>& betweenPieces = {});
[[nodiscard]] QByteArray readFileBytes(const QString& fileName);

inline constexpr qint64 kFileReadPiece = qint64(4) << 20;

} // namespace tk
