#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace tk {

// File name helpers that work on the text of a name, as the load command needs them. They do
// not touch the file system, except fileExists() and executablePath().

// The separator between folders of a path on this platform.
[[nodiscard]] constexpr QChar pathSeparator()
{
#ifdef Q_OS_WIN
    return u'\\';
#else
    return u'/';
#endif
}

// Whether c ends a folder name in a path: "/" everywhere, and "\" and the drive colon on Windows.
// On Unix a backslash is an ordinary character of a file name.
[[nodiscard]] constexpr bool isPathDelimiter(QChar c)
{
#ifdef Q_OS_WIN
    return c == u'\\' || c == u'/' || c == u':';
#else
    return c == u'/';
#endif
}

// The extension of a file name: from its last "." after the last path delimiter to the end,
// dot included ("track.gpx" gives ".gpx", "a.b/track" gives ""); empty without a dot.
[[nodiscard]] QString fileExtension(QStringView fileName);

// The folder part of a path, up to and including its last path delimiter
// ("/opt/visorgpx/bin/visorgpx" gives "/opt/visorgpx/bin/"); empty for a bare name.
[[nodiscard]] QString fileFolder(QStringView fileName);

// Whether fileName names an existing file (after following links); a folder is no file.
[[nodiscard]] bool fileExists(const QString& fileName);

// The full path of the running executable.
[[nodiscard]] QString executablePath();

} // namespace tk
