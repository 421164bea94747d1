// Files handed to the window from outside (the command line, a drop from the desktop) and the
// window's shortcuts: a handed file takes the very road of a file chosen in the load dialog.
#include "ProgramFixture.h"
#include "TrackRecord.h"

#include "toolkit/app/OpenDialog.h"
#include "toolkit/app/WindowHost.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/ProgressBar.h"
#include "toolkit/data/ClientDataSet.h"
#include "toolkit/grid/StringGrid.h"
#include "toolkit/shapes/Path.h"
#include "tools/harness/WindowDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <ostream>
#include <string>

namespace {

// The labels "3 puntos." expected throughout the tests count these three elements, so adding or
// removing one here means changing those rows and checks too.
QByteArray threePoints()
{
    return gpxDocument("<trkpt lat=\"40.1\" lon=\"-3.1\"><ele>600</ele></trkpt>\r\n"
                       "<trkpt lat=\"40.2\" lon=\"-3.2\"><ele>610</ele></trkpt>\r\n"
                       "<trkpt lat=\"40.3\" lon=\"-3.3\"><ele>620</ele></trkpt>\r\n");
}

// One arg() call fills both %1 marks with the number padded to four digits, so point 7 gets
// latitude 10.0007 and longitude -3.0007, and point 1000 gets 10.1000. Points stay distinct up to
// 9999; number 10000 would give 10.10000, the same place as point 1000.
QByteArray numberedTrack(int count)
{
    QByteArray points;
    for (int i = 1; i <= count; ++i)
        points += QStringLiteral("<trkpt lat=\"10.%1\" lon=\"-3.%1\"></trkpt>\r\n").arg(i, 4, 10, QLatin1Char('0')).toLatin1();
    return gpxDocument(points);
}

// What the window shows of a load, to compare a handed file's load with a chosen one's.
struct Shown {
    QString label;
    int points;
    float progress;
    std::string pathText;
    bool tableOpen;
    // Zero while the table is closed, since the count is asked of an open table alone.
    int records;
    int rows;
    bool dataBoxesEnabled;
    QString dialogName;
    // The defaulted comparison takes in a newly added field by itself, but shown() and PrintTo
    // must be extended by hand. The progress is compared exactly, with no tolerance.
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same one as
// Shown. It makes a failed comparison of two loads print both states in words.
void PrintTo(const Shown& s, std::ostream* os)
{
    *os << "label '" << s.label.toStdString() << "', " << s.points << " points, progress " << s.progress
        << ", path '" << s.pathText << "', table " << (s.tableOpen ? "open" : "closed") << " with " << s.records
        << " records, " << s.rows << " rows, data boxes " << (s.dataBoxesEnabled ? "enabled" : "disabled")
        << ", dialog name '" << s.dialogName.toStdString() << "'";
}

} // namespace

class HandedFile : public ProgramTest {
protected:
    // The base set-up runs first. A fatal failure here, such as a temporary folder that could not
    // be made, keeps the test body from running.
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    // A file that can't be opened is recorded as a failure but does not stop the test. The QFile
    // closes as it goes out of scope, so the bytes are on disk before the caller hands over the
    // returned path. Writing a name again replaces the earlier contents.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }

    Shown shown() const
    {
        const tk::TClientDataSet& table = *window->_ClientDataSet1;
        // The values fill Shown by position, so their order must follow the order of its fields.
        // Two neighbours of the same type, if swapped, would still compile.
        return {window->lblNumPuntos->text(),
                window->pointCount(),
                window->ProgressBar1->value(),
                window->lastPathText().value_or("<none>"),
                table.isOpen(),
                table.isOpen() ? table.recordCount() : 0,
                window->StringGrid1->rowCount(),
                window->chkVerDatos->isEnabled() && window->chkVerData->isEnabled(),
                window->OpenDialog1->fileName()};
    }

    // Drags addresses over the window and drops them there, as the desktop does; true when
    // the window took both the drag and the drop.
    bool drop(const QList<QUrl>& urls, const QString& plainText = {})
    {
        // Both events point to this one object without owning it, so it has to live until the wait
        // below is over.
        QMimeData data;
        if (!urls.isEmpty())
            data.setUrls(urls);
        if (!plainText.isEmpty())
            data.setText(plainText);
        QWidget* native = window->nativeHost();
        const QPoint at(400, 300);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(native, &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The drop is sent even if the drag was refused, so a window that refuses the first and
        // takes the second still gives false below.
        QCoreApplication::sendEvent(native, &dropped);
        driver::wait(0); // the window takes the files once the drag has ended
        return enter.isAccepted() && dropped.isAccepted();
    }

    // Each test has its own fixture object and so its own folder, which is deleted with its files
    // when the test ends.
    QTemporaryDir dir;
};

// ---------------------------------------------------------------------------------------------
// A handed file is loaded exactly as the same file chosen in the dialog.

struct HandRow {
    const char* name;
    const char* fileName;
    // Null and empty differ here: QByteArray() leaves the file unwritten, while an empty but
    // non-null array would be written as a file of no bytes.
    QByteArray bytes; // null: the file does not exist
    const char* label;
};

void PrintTo(const HandRow& row, std::ostream* os) { *os << row.name; }

const HandRow kHandRows[] = {
    {"gpx_file", "track.gpx", threePoints(), "3 puntos."},
    {"text_track_file", "track.txt", "1.5=40.2\r\n2=41\r\n", "2 puntos."},
    {"name_with_spaces_and_accents", "mi ruta de montaña.gpx", threePoints(), "3 puntos."},
    {"missing_file_ends_as_a_cancel", "missing.gpx", QByteArray(), "..."},
};

class HandedFileLoad : public HandedFile, public ::testing::WithParamInterface<HandRow> {};

// Loads the same path twice in one window, first by name and then through the dialog, and compares
// the two states. As the second load runs over the first, points or rows left behind by the first
// would also break the equality.
TEST_P(HandedFileLoad, loads_like_the_same_file_chosen_in_the_dialog)
{
    const QString name = QString::fromUtf8(GetParam().fileName);
    const QString path = GetParam().bytes.isNull() ? dir.filePath(name) : write(name, GetParam().bytes);

    window->openTrackFile(path);
    const Shown handed = shown();
    EXPECT_EQ(handed.label, QString::fromUtf8(GetParam().label));
    EXPECT_EQ(handed.dialogName, path) << "the dialog keeps the handed name, to offer it on the next load";
    EXPECT_EQ(answerer->fileDialogsAnswered(), 0) << "a handed file opens no dialog";
    if (GetParam().bytes.isNull()) {
        EXPECT_TRUE(window->Path1->data().isEmpty()) << "the reset of the load clears the stored track";
        EXPECT_FALSE(handed.dataBoxesEnabled);
    }

    // The answer is set before the click, because the dialog opens and is answered while the click
    // is being handled.
    answerer->chooseFile(path);
    driver::click(*window, *window->Button4);
    ASSERT_EQ(answerer->fileDialogsAnswered(), 1);
    EXPECT_EQ(shown(), handed);
    // Covers both loads, so the row with the missing file also proves that neither road puts up a
    // message.
    EXPECT_TRUE(answerer->messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Window, HandedFileLoad, ::testing::ValuesIn(kHandRows),
    [](const ::testing::TestParamInfo<HandRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Drops: a local track file loads, the first of several; anything else is refused and changes
// nothing, not even the reset.

struct DropRow {
    const char* name;
    QStringList items; // file names in the test's folder, or addresses (with "://")
    bool taken;
    const char* label; // after the drop
};

void PrintTo(const DropRow& row, std::ostream* os) { *os << row.name; }

// The second web address row has a loadable local file behind the address, so it shows that the
// first item alone decides and that the window does not search on for one it could load.
const DropRow kDropRows[] = {
    {"gpx_file_loads", {"a.gpx"}, true, "3 puntos."},
    {"text_track_file_loads", {"b.txt"}, true, "2 puntos."},
    {"extension_in_capitals_loads", {"C.GPX"}, true, "3 puntos."},
    {"several_files_take_the_first", {"b.txt", "a.gpx"}, true, "2 puntos."},
    {"web_address_is_refused", {"https://example.org/a.gpx"}, false, "..."},
    {"web_address_first_is_refused", {"https://example.org/a.gpx", "a.gpx"}, false, "..."},
    {"other_kind_of_file_is_refused", {"notes.pdf"}, false, "..."},
    {"plain_text_is_refused", {}, false, "..."},
};

class HandedFileDrop : public HandedFile, public ::testing::WithParamInterface<DropRow> {};

TEST_P(HandedFileDrop, drop_loads_a_local_track_file_or_is_refused)
{
    write(QStringLiteral("a.gpx"), threePoints());
    write(QStringLiteral("C.GPX"), threePoints());
    write(QStringLiteral("b.txt"), "1.5=40.2\r\n2=41\r\n");
    // The contents are a valid track, so a refusal of this file can only come from its name.
    write(QStringLiteral("notes.pdf"), threePoints());
    QList<QUrl> urls;
    for (const QString& item : GetParam().items)
        urls.append(item.contains(QLatin1String("://")) ? QUrl(item) : QUrl::fromLocalFile(dir.filePath(item)));
    const bool hadTrack = !window->Path1->data().isEmpty();

    // The plain text goes along in every row: beside addresses it must not disturb the outcome,
    // and in the row without items it is all the drop carries.
    EXPECT_EQ(drop(urls, QStringLiteral("some text")), GetParam().taken);
    EXPECT_EQ(window->lblNumPuntos->text(), QString::fromUtf8(GetParam().label));
    if (GetParam().taken) {
        EXPECT_EQ(window->OpenDialog1->fileName(), dir.filePath(GetParam().items.front()));
    } else {
        EXPECT_EQ(!window->Path1->data().isEmpty(), hadTrack) << "a refused drop reset the views";
        EXPECT_TRUE(window->OpenDialog1->fileName().isEmpty());
    }
    EXPECT_EQ(answerer->fileDialogsAnswered(), 0);
}

INSTANTIATE_TEST_SUITE_P(Window, HandedFileDrop, ::testing::ValuesIn(kDropRows),
    [](const ::testing::TestParamInfo<DropRow>& info) { return std::string(info.param.name); });

// The drag shows a track's address, but the drop that follows holds an empty data object. The load
// can then succeed only if the window kept the addresses from the drag.
TEST_F(HandedFile, drop_that_carries_no_data_takes_what_the_drag_showed)
{
    // Over X some sources hand their data only while the drag moves.
    const QString track = write(QStringLiteral("a.gpx"), threePoints());
    QMimeData offered;
    offered.setUrls({QUrl::fromLocalFile(track)});
    QMimeData empty;
    QWidget* native = window->nativeHost();
    QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &offered, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(native, &enter);
    QDropEvent dropped(QPointF(400, 300), Qt::CopyAction, &empty, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(native, &dropped);
    driver::wait(0);
    EXPECT_TRUE(dropped.isAccepted());
    EXPECT_EQ(window->lblNumPuntos->text(), QStringLiteral("3 puntos."));
}

// ---------------------------------------------------------------------------------------------
// During a load a handed file is ignored like a second press of the button.

enum class HandOver { ByName, Dropped };

struct HandOverRow {
    const char* name;
    HandOver way;
};

void PrintTo(const HandOverRow& row, std::ostream* os) { *os << row.name; }

const HandOverRow kHandOverRows[] = {
    {"handed_by_name", HandOver::ByName},
    {"dropped", HandOver::Dropped},
};

class HandedFileDuringLoad : public HandedFile, public ::testing::WithParamInterface<HandOverRow> {
protected:
    // The result of drop() is left unused: what counts here is that the running load goes on
    // undisturbed, not whether the drop was accepted.
    void handOver(const QString& path)
    {
        if (GetParam().way == HandOver::ByName)
            window->openTrackFile(path);
        else
            drop({QUrl::fromLocalFile(path)});
    }
};

// A zero-interval timer fires whenever the load lets events through, and its handler hands over
// the second file in the middle of the first load. The final label must then read 1000 points, not
// 3, and the dialog must still hold the first name.
TEST_P(HandedFileDuringLoad, is_ignored_like_a_second_press)
{
    const QString first = write(QStringLiteral("first.gpx"), numberedTrack(1000));
    const QString second = write(QStringLiteral("second.gpx"), threePoints());
    bool handed = false;
    QString labelAfterHandOver;
    QTimer during;
    during.setInterval(0);
    QObject::connect(&during, &QTimer::timeout, [&] {
        // The first pause of the load: the bar has made its first step.
        if (!handed && window->ProgressBar1->value() > 0.0f && window->lblNumPuntos->text() == QLatin1String("...")) {
            // Set before the hand-over, because a drop waits on events itself and the timer may
            // fire again inside it; the flag keeps the file from being handed over twice.
            handed = true;
            handOver(second);
            labelAfterHandOver = window->lblNumPuntos->text();
        }
    });
    // Has to run before the load starts, since openTrackFile returns only when the load is over.
    during.start();
    window->openTrackFile(first);
    during.stop();

    // Without this check the test would pass emptily if the timer never fired during the load, as
    // the first file would simply load undisturbed.
    ASSERT_TRUE(handed) << "the load never let events through";
    EXPECT_EQ(labelAfterHandOver, QStringLiteral("...")) << "the handed file reset the views";
    EXPECT_EQ(window->lblNumPuntos->text(), QStringLiteral("1000 puntos."));
    EXPECT_EQ(window->OpenDialog1->fileName(), first);
    EXPECT_FALSE(window->_ClientDataSet1->controlsDisabled());
}

INSTANTIATE_TEST_SUITE_P(Window, HandedFileDuringLoad, ::testing::ValuesIn(kHandOverRows),
    [](const ::testing::TestParamInfo<HandOverRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Shortcuts: Ctrl+O presses "Cargar GPX", Ctrl+Q presses "Salir"; the bare letters do nothing.

struct KeyRow {
    const char* name;
    QKeyCombination keys;
    // Also decides the label expected: 1 means the track was loaded and "3 puntos." shows, 0 means
    // the label stays at "...".
    int dialogs; // file dialogs opened
    bool endsTheRun;
};

void PrintTo(const KeyRow& row, std::ostream* os) { *os << row.name; }

const KeyRow kKeyRows[] = {
    {"ctrl_o_presses_cargar_gpx", Qt::CTRL | Qt::Key_O, 1, false},
    {"bare_o_does_nothing", QKeyCombination(Qt::Key_O), 0, false},
    {"ctrl_q_presses_salir", Qt::CTRL | Qt::Key_Q, 0, true},
    {"bare_q_does_nothing", QKeyCombination(Qt::Key_Q), 0, false},
};

class WindowShortcut : public HandedFile, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(WindowShortcut, presses_its_button)
{
    const QString track = write(QStringLiteral("track.gpx"), threePoints());
    tk::TApplication& application = tk::TApplication::instance();
    // The application object is shared by all tests in the process, so its termination flag is
    // cleared before the key press, for a sound reading, and again at the end, so that the Ctrl+Q
    // row does not leave it set for later tests.
    application.clearTermination();
    window->show();
    // An answer is ready in every row, so a bare letter that wrongly opened the dialog would show
    // up in the count and the label.
    answerer->chooseFile(track);
    driver::pressKeys(*window, GetParam().keys);
    driver::wait(0);
    EXPECT_EQ(answerer->fileDialogsAnswered(), GetParam().dialogs);
    EXPECT_EQ(window->lblNumPuntos->text(), GetParam().dialogs ? QStringLiteral("3 puntos.") : QStringLiteral("..."));
    EXPECT_EQ(application.isTerminated(), GetParam().endsTheRun);
    application.clearTermination();
}

INSTANTIATE_TEST_SUITE_P(Window, WindowShortcut, ::testing::ValuesIn(kKeyRows),
    [](const ::testing::TestParamInfo<KeyRow>& info) { return std::string(info.param.name); });
