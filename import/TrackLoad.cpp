// The load command: resets the views, asks for a file, reads its points from the source for
// its kind and shows the track.
#include "app/MainWindow.h"

#include "import/GpxPointSource.h"
#include "import/PathDataBuilder.h"
#include "import/PathText.h"
#include "import/TextPointSource.h"

#include "toolkit/app/Application.h"
#include "toolkit/app/Dialogs.h"
#include "toolkit/app/OpenDialog.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/ProgressBar.h"
#include "toolkit/data/ClientDataSet.h"
#include "toolkit/data/FloatField.h"
#include "toolkit/edits/Memo.h"
#include "toolkit/grid/StringGrid.h"
#include "toolkit/rtl/Exception.h"
#include "toolkit/rtl/FilePaths.h"
#include "toolkit/rtl/LargePageMemory.h"
#include "toolkit/rtl/MemoryBudget.h"
#include "toolkit/rtl/ScanText.h"
#include "toolkit/rtl/StringList.h"
#include "toolkit/rtl/TextFunctions.h"
#include "toolkit/shapes/Path.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <cmath>
#include <memory>
#include <new>

namespace {

constexpr int kPointsPerProgressStep = 25;

// The memory a load takes for every byte of its file: the bytes and their 16-bit text held
// together, then the point table and the path text built from them (a 48 MB track peaked at
// 3.2 times its size), with room for what the allocator keeps besides.
constexpr double kLoadBytesPerFileByte = 4.0;

// What the load does between the pieces it reads: lets the window handle pending events.
void handleEvents()
{
    tk::TApplication::instance().processMessages();
}

bool isTextTrackFile(const QString& fileName)
{
    return tk::asciiUpper(tk::fileExtension(fileName)) == QLatin1String(".TXT");
}

} // namespace

void TForm4::openTrackFile(const QString& fileName)
{
    m_handedFile = fileName;
    const auto forget = qScopeGuard([this] { m_handedFile.reset(); });
    Button4Click(Button4);
}

void TForm4::Button4Click(tk::TComponent*)
{
    // A second press during the load's pauses for pending events is ignored, so two files
    // never mix in one table or one path.
    if (m_loading)
        return;
    resetViews();
    const std::optional<QString> fileName = chooseTrackFile();
    if (!fileName)
        return;
    loadTrackFile(*fileName);
}

void TForm4::resetViews()
{
    if (_ClientDataSet1->isOpen())
        _ClientDataSet1->close();
    StringGrid1->setRowCount(1);
    Path1->setDataText({});
    m_lastPathText = std::string();
    numPoints = 0;
    ProgressBar1->setValue(0);
    lblNumPuntos->setText(QStringLiteral("..."));
    mmData->setText(QString());
}

std::optional<QString> TForm4::chooseTrackFile()
{
    if (m_handedFile) {
        // A file handed from outside stands for the dialog's choice and is kept as its name.
        OpenDialog1->setFileName(*m_handedFile);
    } else {
        OpenDialog1->setInitialDir(tk::fileFolder(tk::executablePath()) + QStringLiteral("Samples/"));
        if (!OpenDialog1->execute())
            return std::nullopt;
    }
    if (!tk::fileExists(OpenDialog1->fileName()))
        return std::nullopt;
    return OpenDialog1->fileName();
}

void TForm4::loadTrackFile(const QString& fileName)
{
    numPoints = 0;
    _ClientDataSet1->disableControls();
    chkVerDatos->setEnabled(true);
    chkVerData->setEnabled(true);

    m_loading = true;
    try {
        showTrack(readTrackPoints(fileName));
    } catch (const std::bad_alloc&) {
        // Memory ran out after the file was read: what was read is gone with the unwinding, and
        // the views are reset as at the start, with the message a file too large to read gets.
        letBoundControlsCatchUp();
        resetViews();
        tk::MemoryBudget::raise(fileName, QFileInfo(fileName).size());
    } catch (const tk::EOutOfMemory&) {
        letBoundControlsCatchUp();
        resetViews();
        throw;
    } catch (...) {
        letBoundControlsCatchUp();
        throw; // on to the default exception display
    }
    letBoundControlsCatchUp();
}

track::TrackPath TForm4::readTrackPoints(const QString& fileName)
{
    // A text track file is read as a list of lines; a GPX file is scanned as the bytes it is
    // made of, and only the values kept are decoded.
    tk::StringList lines;
    tk::ScanText text;
    std::unique_ptr<track::PointSource> source;
    track::TrackPath path;
    // The points of a GPX file's path are built as they come from the values the table read,
    // so that the path text need not be read again.
    std::optional<track::PathDataBuilder> built;
    if (isTextTrackFile(fileName)) {
        lines.loadFromFile(fileName, tk::MemoryBudget(kLoadBytesPerFileByte));
        source = std::make_unique<track::TextPointSource>(lines);
    } else {
        // A large file is read in pieces, with the window handling its events between them.
        text = tk::ScanText::fromFile(fileName, tk::MemoryBudget(kLoadBytesPerFileByte), handleEvents);
        source = std::make_unique<track::GpxPointSource>(
            text, [this](const track::TrackPointElement& element, track::TrackPointTexts& texts) {
                AddTrackPoint(element, texts);
            });
        // A point's path text is shorter than its start tag, which holds both values, and
        // rarely longer than half the point's element: with room for half the file, the path
        // text of a large track is not copied as it grows (about 20 ms at a time for a million
        // points). The room is only claimed as it is written; where it cannot be had, the text
        // grows as before.
        try {
            path.text.reserve(text.text().size() / 2);
        } catch (const std::bad_alloc&) {
        }
        built.emplace().reserveForText(text.text().size());
    }

    // The path text's room comes in ahead of the text, a piece at a time.
    tk::FaultAhead textAhead;
    track::PointSource::Point point;
    while (source->next(point)) {
        track::appendPathPoint(path.text, numPoints == 0, point.x, point.y);
        textAhead.grown(path.text.data(), path.text.size(), path.text.capacity());
        // The point's record was just posted, holding its lat and lon as the table read them.
        if (built) {
            const std::byte* record = _ClientDataSet1->currentRecord();
            built->add(point.x, cdslon->valueInRecord(record), point.y, cdslat->valueInRecord(record));
        }
        ++numPoints;
        if (source->pausesForEvents() && numPoints % kPointsPerProgressStep == 0)
            stepProgressAndHandleEvents();
    }
    // The rest of the bytes of a large file are given back in pieces too.
    source.reset();
    text.release(handleEvents);
    if (built)
        path.data = built->take();
    return path;
}

void TForm4::stepProgressAndHandleEvents()
{
    // 5 more, modulo the maximum: the bar wraps to 0 every 500 points.
    const int value = static_cast<int>(std::trunc(ProgressBar1->value())) + 5;
    ProgressBar1->setValue(static_cast<float>(value % static_cast<int>(std::trunc(ProgressBar1->max()))));
    ProgressBar1->repaint();
    tk::TApplication::instance().processMessages();
}

void TForm4::showTrack(track::TrackPath path)
{
    ProgressBar1->setValue(ProgressBar1->max());
    StringGrid1->setRowCount(numPoints);
    lblNumPuntos->setText(QString::number(numPoints) + QStringLiteral(" puntos."));
    // The path text of a long track, when its points were not built, is read in pieces too.
    Path1->setDataText(path.text, std::move(path.data), handleEvents);
    m_lastPathText = std::move(path.text);
}

void TForm4::letBoundControlsCatchUp()
{
    m_loading = false;
    // Guarded on its own: a failure here is shown and the command carries on.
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
}
