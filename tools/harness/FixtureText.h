#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>

namespace tk::test {

// The text of a fixture file beside the code that uses it (a style sheet, a definition). A
// file that cannot be read stops the run with its name, rather than leaving a window without
// its look.
[[nodiscard]] inline QString fixtureText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the fixture %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

} // namespace tk::test
