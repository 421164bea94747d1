// The load command: resets the views, reads the chosen file and builds the path text.
#include "app/MainWindow.h"

#include "import/GpxScan.h"

#include "toolkit/app/Application.h"
#include "toolkit/app/Dialogs.h"
#include "toolkit/app/OpenDialog.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/ProgressBar.h"
#include "toolkit/data/ClientDataSet.h"
#include "toolkit/edits/Memo.h"
#include "toolkit/grid/StringGrid.h"
#include "toolkit/rtl/Exception.h"
#include "toolkit/rtl/FilePaths.h"
#include "toolkit/rtl/StringList.h"
#include "toolkit/rtl/TextFunctions.h"
#include "toolkit/shapes/Path.h"

#include <cmath>

namespace {

constexpr int kPointsPerProgressStep = 25;

// True while a load runs: a second press of the button during the load's pauses for pending
// messages is ignored, so two files never mix in one table or one path.
bool g_loading = false;

} // namespace

void TForm4::Button4Click(tk::TComponent*)
{
    if (g_loading)
        return;

    // 1. Reset the views.
    if (_ClientDataSet1->isOpen())
        _ClientDataSet1->close();
    StringGrid1->setRowCount(1);
    Path1->setDataText({});
    m_lastPathText = std::string();
    numPoints = 0;
    ProgressBar1->setValue(0);
    lblNumPuntos->setText(QStringLiteral("..."));
    mmData->setText(QString());

    // 2.-4. Ask for a file in the Samples folder beside the executable.
    OpenDialog1->setInitialDir(tk::fileFolder(tk::executablePath()) + QStringLiteral("Samples/"));
    if (!OpenDialog1->execute())
        return;
    if (!tk::fileExists(OpenDialog1->fileName()))
        return;

    // 5.
    tk::StringList lines;
    numPoints = 0;
    _ClientDataSet1->disableControls();
    chkVerDatos->setEnabled(true);
    chkVerData->setEnabled(true);

    g_loading = true;
    auto finish = [&] {
        // 12. Let the bound controls catch up, guarded on its own; then release the lines.
        g_loading = false;
        try {
            _ClientDataSet1->enableControls();
        } catch (const tk::EObserverException&) {
            // The second grid binding always finds the grid taken; nothing to tell the user.
        } catch (const tk::Exception& e) {
            tk::showErrorMessage(QStringLiteral("Error"),
                                 tk::formatMessage(u"Message: %s\r\nClassName: %s", {e.message(), e.className()}));
        } catch (const std::exception& e) {
            tk::showErrorMessage(QStringLiteral("Error"),
                                 tk::formatMessage(u"Message: %s\r\nClassName: %s",
                                                   {QString::fromLocal8Bit(e.what()), QStringLiteral("Exception")}));
        }
        lines.clear();
    };

    try {
        // 7.-8.
        lines.loadFromFile(OpenDialog1->fileName());
        const qsizetype lineCount = lines.count();
        qsizetype i = 0;
        // The remaining text is the scanner's position in the list's text, never a copy.
        track::TrackPointScanner scanner(lines.text());
        std::string path;

        // 9. The branch is decided by the file name, which does not change during the loop.
        const bool textTrack = tk::asciiUpper(tk::fileExtension(OpenDialog1->fileName())) == QLatin1String(".TXT");
        while (i <= lineCount - 1) {
            if (textTrack) {
                track::appendPathPoint(path, i == 0, lines.nameAt(i), lines.valueAt(i));
                ++i;
                ++numPoints;
                continue;
            }
            const std::optional<track::TrackPointElement> element = scanner.next();
            if (!element) {
                i = lineCount;
                continue;
            }
            QString lat, lon;
            AddTrackPoint(*element, lat, lon);
            track::appendPathPoint(path, numPoints == 0, lon, lat);
            ++numPoints;
            if (numPoints % kPointsPerProgressStep == 0) {
                const int value = static_cast<int>(std::trunc(ProgressBar1->value())) + 5;
                ProgressBar1->setValue(static_cast<float>(value % static_cast<int>(std::trunc(ProgressBar1->max()))));
                ProgressBar1->repaint();
                tk::TApplication::instance().processMessages();
            }
        }

        // 10.-11.
        ProgressBar1->setValue(ProgressBar1->max());
        StringGrid1->setRowCount(numPoints);
        lblNumPuntos->setText(QString::number(numPoints) + QStringLiteral(" puntos."));
        Path1->setDataText(path);
        m_lastPathText = std::move(path);
    } catch (...) {
        finish();
        throw; // 13. on to the default exception display
    }
    finish();
}
