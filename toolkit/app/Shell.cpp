#include "toolkit/app/Shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace tk {

void openInBrowser(const QString& address)
{
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return; // only web addresses are opened: this never starts a program named by a text
    // xdg-open is the desktop's opener; started detached, it never blocks the window. Where it
    // is missing, Qt's own services try the same.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty() && QProcess::startDetached(opener, {url.toString(QUrl::FullyEncoded)}))
        return;
    QDesktopServices::openUrl(url);
}

} // namespace tk
