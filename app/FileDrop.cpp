// Track files dropped on the window from the desktop load as if chosen in the load dialog.
#include "app/MainWindow.h"

#include "toolkit/rtl/FilePaths.h"
#include "toolkit/rtl/TextFunctions.h"

#include <QList>
#include <QUrl>

#include <optional>

namespace {

// The file a drop hands the window: the first of the dragged items, when it is a local track
// file (".gpx" or ".txt" in any letter case). Anything else, a web address say, is refused.
std::optional<QString> droppedTrackFile(const QList<QUrl>& urls)
{
    if (urls.isEmpty() || !urls.front().isLocalFile())
        return std::nullopt;
    const QString file = urls.front().toLocalFile();
    const QString extension = tk::asciiUpper(tk::fileExtension(file));
    if (extension != QLatin1String(".GPX") && extension != QLatin1String(".TXT"))
        return std::nullopt;
    return file;
}

} // namespace

void TForm4::takeFileDrops()
{
    setOnDragOver([](const QList<QUrl>& urls) { return droppedTrackFile(urls).has_value(); });
    setOnDragDrop([this](const QList<QUrl>& urls) {
        if (const std::optional<QString> file = droppedTrackFile(urls))
            openTrackFile(*file);
    });
}
