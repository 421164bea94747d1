#include "toolkit/rtl/FilePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tk {

namespace {

// Position of the last path delimiter in fileName, or -1.
qsizetype lastDelimiter(QStringView fileName)
{
    for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
        if (isPathDelimiter(fileName[i]))
            return i;
    }
    return -1;
}

} // namespace

QString fileExtension(QStringView fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || dot < lastDelimiter(fileName))
        return {};
    return fileName.sliced(dot).toString();
}

QString fileFolder(QStringView fileName)
{
    return fileName.first(lastDelimiter(fileName) + 1).toString();
}

bool fileExists(const QString& fileName)
{
    return !fileName.isEmpty() && QFileInfo(fileName).isFile();
}

QString executablePath()
{
    if (QCoreApplication::instance())
        return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
#ifdef Q_OS_LINUX
    // Before the application object exists (or in a tool without one) the kernel still knows.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
#else
    return {};
#endif
}

} // namespace tk
