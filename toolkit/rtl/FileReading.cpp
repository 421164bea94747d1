#include "toolkit/rtl/FileReading.h"

#include "toolkit/rtl/Exception.h"
#include "toolkit/rtl/LargePageMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <new>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#endif

namespace tk {

namespace {

QString fullName(const QString& fileName)
{
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

[[noreturn]] void raiseOpenError(const QString& fileName, const QString& reason)
{
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fullName(fileName), reason));
}

#ifdef Q_OS_UNIX
// Unix has no share modes, so "others may read but not write" is kept by a shared lock on the
// open file description. It is advisory: it stops writers that lock the file (editors and
// loggers that use fcntl or lockf locks), not one that writes without asking.
void lockForReading(const QFile& file)
{
#ifdef F_OFD_SETLK
    struct flock lock = {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(file.handle(), F_OFD_SETLK, &lock) == 0)
        return;
    const int error = errno;
    // A file system without lock support is no reason to refuse a file that opened fine.
    if (error == EAGAIN || error == EACCES)
        raiseOpenError(file.fileName(), QStringLiteral("The file is locked for writing by another process."));
#endif
}
#endif

} // namespace

QByteArray readFileBytes(const QString& fileName, const MemoryBudget& budget, const std::function<void()>& betweenPieces)
{
    // Qt would also refuse an empty name, but with a warning on the console first.
    if (fileName.isEmpty())
        raiseOpenError(fileName, QStringLiteral("No file name specified"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        raiseOpenError(fileName, file.errorString());
#ifdef Q_OS_UNIX
    lockForReading(file);
#endif
    // A file's size is known before reading, so one too big for the budget is refused before a
    // byte is read; it is then read into bytes of that size, a piece at a time. A source without
    // a size (a pipe, a device, a file of /proc that says 0) and a file that grows while it is
    // read grow their bytes by half at a time in whole pieces (files of /proc take only reads of
    // whole entries), never more than a piece past the limit, and the read stops as soon as it
    // passes the limit.
    const bool sized = !file.isSequential() && file.size() > 0;
    const qint64 limit = budget.limit(sized);
    const qint64 size = sized ? file.size() : 0;
    if (size > limit)
        MemoryBudget::raise(fileName, size);
    constexpr qint64 kPiece = qint64(1) << 20;
    // Reading past the limit tells a source that goes on from one that ends right at it.
    const qint64 most = limit < std::numeric_limits<qint64>::max() - kPiece ? (limit / kPiece + 1) * kPiece
                                                                            : std::numeric_limits<qint64>::max();
    QByteArray bytes;
    qint64 total = 0;
    try {
        // The bytes of a large file are first touched by the reads: on large pages, that is one
        // fault per 2 MB instead of one per 4 kB.
        const auto grow = [&bytes](qint64 to) {
            bytes.resize(to);
            adviseLargePages(bytes.data(), static_cast<std::size_t>(bytes.size()));
        };
        grow(sized ? size : kPiece);
        for (;;) {
            if (total == bytes.size()) {
                // A file read to the size it gave grows only when it did grow.
                if (sized && file.atEnd())
                    break;
                grow(std::min(most, total + std::max(kPiece, total / 2 / kPiece * kPiece)));
            }
            if (total > 0 && betweenPieces)
                betweenPieces();
            const qint64 n = file.read(bytes.data() + total, std::min(kFileReadPiece, bytes.size() - total));
            if (n <= 0)
                break;
            total += n;
            if (total > limit)
                MemoryBudget::raise(fileName, total);
        }
    } catch (const std::bad_alloc&) {
        bytes = QByteArray();
        MemoryBudget::raise(fileName, std::max(size, total));
    }
    if (file.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Cannot read file \"%1\". %2").arg(fullName(fileName), file.errorString()));
    bytes.truncate(total);
    return bytes;
}

QByteArray readFileBytes(const QString& fileName)
{
    return readFileBytes(fileName, MemoryBudget(1.0));
}

} // namespace tk
