#include "toolkit/rtl/FileReading.h"

#include "toolkit/rtl/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QByteArray readFileBytes(const QString& fileName)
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
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Cannot read file \"%1\". %2").arg(fullName(fileName), file.errorString()));
    return bytes;
}

} // namespace tk
