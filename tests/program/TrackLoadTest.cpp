// The load command in the real window: "Cargar GPX" is pressed with a real click, the real file
// dialog is answered with a small file written beside the test, and what the window then shows
// is checked: the path text handed to the track shape, the point count label, the progress
// bar, the point table and the state of the check boxes.
#include "ProgramFixture.h"
#include "TrackRecord.h"

#include "toolkit/app/OpenDialog.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/ProgressBar.h"
#include "toolkit/data/ClientDataSet.h"
#include "toolkit/edits/Memo.h"
#include "toolkit/grid/StringGrid.h"
#include "toolkit/rtl/FormatSettings.h"
#include "toolkit/shapes/Path.h"
#include "tools/harness/WindowDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Record = TrackRecord;

QByteArray gpx(const QByteArray& points)
{
    return gpxDocument(points);
}

// A GPX track of `count` points; point i (from 1) has the latitude text base.i (four digits).
QByteArray numberedTrack(int count, int base = 41)
{
    // For i = 1 and base 41 the loop writes lat 41.0001, lon -3.0001 and ele 601. Marker %2 stands
    // twice in the text and one arg() call fills both. Four digits keep the values rising up to
    // 9999 points; at 10000 the text would be 41.10000, which is less than 41.9999.
    QByteArray points;
    for (int i = 1; i <= count; ++i)
        points += QStringLiteral("<trkpt lat=\"%1.%2\" lon=\"-3.%2\"><ele>%3</ele></trkpt>\r\n")
                      .arg(base)
                      .arg(i, 4, 10, QLatin1Char('0'))
                      .arg(600 + i)
                      .toLatin1();
    // Every latitude lies between base and base + 1, so tests can tell from a record's latitude
    // which of two files it came from.
    return gpx(points);
}

// Writes each 16-bit code unit as two bytes, so ñ (U+00F1) becomes F1 00 in little-endian and 00
// F1 in big-endian order. No byte order mark is added: the rows that need one put it in front
// themselves, and one row goes without on purpose.
QByteArray utf16(const QString& text, bool bigEndian)
{
    QByteArray out;
    for (QChar c : text) {
        const char lo = static_cast<char>(c.unicode() & 0xFF);
        const char hi = static_cast<char>(c.unicode() >> 8);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

// The number of path commands in a path text: every "M" and "L".
int commandsIn(const std::string& pathText)
{
    // Each comparison adds 0 or 1. The letters are counted wherever they stand, so the result
    // equals the number of points only while the coordinates themselves hold no capital M or L.
    int n = 0;
    for (char c : pathText)
        n += c == 'M' || c == 'L';
    return n;
}

} // namespace

// Common ground for the load tests: a test writes a file into its own temporary folder, load()
// queues it as the dialog's answer and clicks Button4, and the small readers below then give the
// state of the window. Since load() returns only after the dialog has been answered and the file
// has been read, a test can check results on the next line.
class TrackLoad : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The separator belongs to a process-wide object, so a value changed during one test would
        // reach the next ones. It is saved before the assertion below because googletest runs
        // TearDown even after a fatal failure in SetUp, and TearDown must find a real value to put
        // back.
        m_savedSeparator = tk::FormatSettings::global().decimalSeparator();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        tk::FormatSettings::global().setDecimalSeparator(m_savedSeparator);
        ProgramTest::TearDown();
    }

    // Writes a file into the test's folder (subfolders are made) and returns its full name.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        // Needed for names with a folder in them: "folder.txt/track" first gets the folder
        // folder.txt. For a plain name the folder already exists and nothing happens.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        // The bytes may still sit in QFile's buffer here. They reach the disk when the local file
        // object is destroyed on return, which is before the caller can hand the path to the
        // dialog.
        file.write(bytes);
        return path;
    }
    // The answer must be queued before the click, because the click itself opens the dialog and
    // does not come back until the load is over.
    void load(const QString& path)
    {
        answerer->chooseFile(path);
        driver::click(*window, *window->Button4);
    }
    // Same order as in load(): the cancel is queued first, since the dialog opens and closes
    // inside the click.
    void cancelledLoad()
    {
        answerer->cancelNextDialog();
        driver::click(*window, *window->Button4);
    }
    std::vector<Record> records() const { return recordsOf(*window->_ClientDataSet1); }
    // The placeholder keeps "no text was handed over" apart from an empty path text, which is the
    // right result for a file without points. It holds no capital M or L, so commandsIn() gives 0
    // for it.
    std::string pathText() const { return window->lastPathText().value_or("<no path text>"); }
    QString label() const { return window->lblNumPuntos->text(); }
    float progress() const { return window->ProgressBar1->value(); }
    // Counts the points the shape kept after reading the path text. This can be fewer than
    // window->pointCount(): "M1,2L,L3,4" has three commands but gives the shape two points.
    std::size_t shapePoints() const { return window->Path1->data().count(); }

    // Each test has its own fixture object and so its own folder, which is removed with it. Tests
    // can therefore all use names such as track.gpx without meeting each other's files.
    QTemporaryDir dir;

private:
    QChar m_savedSeparator;
};

// ---------------------------------------------------------------------------------------------
// Which branch a file takes: the extension of its name, upper-cased, against ".TXT".

struct BranchRow {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores. The same holds for the other row types below.
    const char* name;
    const char* fileName;
    bool textBranch;
};

// googletest finds this function by the row's type and uses it to show the parameter. Without it a
// failure would list the raw bytes of the struct.
void PrintTo(const BranchRow& row, std::ostream* os) { *os << row.name; }

// Only the part after the last dot of the file's own name counts: track.gpx.txt is text,
// track.txt.bak is not, and folder.txt/track has no extension because its dot belongs to the
// folder.
const BranchRow kBranchRows[] = {
    {"upper_case_TXT_is_text", "track.TXT", true},
    {"lower_case_txt_is_text", "track.txt", true},
    {"mixed_case_Txt_is_text", "track.Txt", true},
    {"gpx_after_txt_is_text", "track.gpx.txt", true},
    {"gpx_is_gpx", "track.gpx", false},
    {"xml_is_gpx", "track.xml", false},
    {"no_extension_is_gpx", "track", false},
    {"txt_then_bak_is_gpx", "track.txt.bak", false},
    {"txt_in_a_folder_name_is_gpx", "folder.txt/track", false},
    {"txt_without_dot_is_gpx", "tracktxt", false},
};

class TrackLoadBranch : public TrackLoad, public ::testing::WithParamInterface<BranchRow> {};

TEST_P(TrackLoadBranch, extension_decides_between_text_and_gpx)
{
    // One line that reads as a point either way: as x=y it splits at the first "=", as GPX it
    // is a track point with lat 1 and lon 2.
    load(write(QString::fromUtf8(GetParam().fileName), "<trkpt lat=\"1\" lon=\"2\"></trkpt>\r\n"));
    // Both branches find exactly one point, so the label cannot tell them apart; the path text and
    // the table below do.
    EXPECT_EQ(label(), QStringLiteral("1 puntos."));
    if (GetParam().textBranch) {
        // The first "=" stands right after "<trkpt lat", so that piece is x and all the rest, with
        // its second "=", is y.
        EXPECT_EQ(pathText(), "M<trkpt lat,\"1\" lon=\"2\"></trkpt>");
        EXPECT_FALSE(window->_ClientDataSet1->isOpen());
    } else {
        // The path text puts the longitude first, as x, and the latitude second, as y, while the
        // record on the next line holds them the other way round.
        EXPECT_EQ(pathText(), "M2,1");
        EXPECT_EQ(records(), (std::vector<Record>{{1, 2, std::nullopt, {}}}));
    }
    EXPECT_TRUE(answerer->messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Window, TrackLoadBranch, ::testing::ValuesIn(kBranchRows),
    [](const ::testing::TestParamInfo<BranchRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Text track files: one x=y line per point, lines cut at CR, LF, CR LF and NUL.

struct TextRow {
    const char* name;
    // A QByteArray made from a plain literal ends at its first NUL, so a row with a NUL inside
    // must pass the length as well.
    QByteArray bytes;
    const char* pathText;
    // Counts lines, including empty ones and those without "=", whether or not the shape can use
    // them.
    int points;
    std::size_t shapePoints; // points the track shape reads from the path text
};

void PrintTo(const TextRow& row, std::ostream* os) { *os << row.name; }

// The NUL row has 14 bytes: 5 for the first line, 3 for "3=4", 1 for the NUL and 5 for the last
// line. An octal escape takes at most three digits, so \0005 is a NUL followed by the digit 5. A
// literal is cut in two after a hex escape where the next character could be read as one more hex
// digit, as in "\xBF" "1".
const TextRow kTextRows[] = {
    {"two_lines_give_two_points", "1.5=40.2\r\n2=41\r\n", "M1.5,40.2L2,41", 2, 2},
    {"empty_line_counts_as_a_point_the_shape_leaves_out", "1=2\r\n\r\n3=4\r\n", "M1,2L,L3,4", 3, 2},
    {"line_without_equals_gives_empty_x_and_y", "5\r\n", "M,", 1, 0},
    {"further_equals_belong_to_y", "1=2=3\r\n", "M1,2=3", 1, 1},
    {"halves_are_not_trimmed", " 1 = 2 \r\n", "M 1 , 2 ", 1, 1},
    {"last_line_without_break_is_read", "1=2\r\n3=4", "M1,2L3,4", 2, 2},
    {"lone_lf_and_lone_cr_end_lines", "1=2\n3=4\r5=6", "M1,2L3,4L5,6", 3, 3},
    {"lf_cr_ends_a_line_and_starts_an_empty_one", "1=2\n\r3=4", "M1,2L,L3,4", 3, 2},
    {"nul_ends_the_text", QByteArray("1=2\r\n3=4\0005=6\r\n", 14), "M1,2L3,4", 2, 2},
    {"empty_file_gives_no_points", "", "", 0, 0},
    {"plus_sign_stops_the_shape", "1=2\r\n3=+4\r\n5=6\r\n", "M1,2L3,+4L5,6", 3, 1},
    {"windows_1252_bytes_pass_through", "\xE9\xF1=1\r\n", "M\xE9\xF1,1", 1, 0},
    {"utf8_with_bom_is_converted_to_the_code_page", "\xEF\xBB\xBF\xE2\x82\xAC=\xC3\xA9\r\n", "M\x80,\xE9", 1, 0},
    {"character_outside_16_bits_becomes_one_question_mark", "\xEF\xBB\xBF" "1\xF0\x9F\x98\x80=2\r\n", "M1?,2", 1, 0},
};

class TrackLoadText : public TrackLoad, public ::testing::WithParamInterface<TextRow> {};

TEST_P(TrackLoadText, text_file_lines_become_the_path_text)
{
    const TextRow& row = GetParam();
    load(write(QStringLiteral("track.txt"), row.bytes));
    EXPECT_EQ(pathText(), std::string(row.pathText));
    EXPECT_EQ(window->pointCount(), row.points);
    EXPECT_EQ(label(), QString::number(row.points) + QStringLiteral(" puntos."));
    EXPECT_EQ(shapePoints(), row.shapePoints) << window->Path1->dataText();
    // The bar ends full for every row, even for the empty file, so 100 means that the load
    // finished and not that it found points.
    EXPECT_EQ(progress(), 100.0f);
    // An empty file gives 0 rows here, unlike a cancelled load, which leaves the grid with 1 row.
    EXPECT_EQ(window->StringGrid1->rowCount(), row.points);
    // A text track adds no records: the point table stays closed.
    EXPECT_FALSE(window->_ClientDataSet1->isOpen());
    // Lines that make no sense as coordinates are still taken as points; the user gets no message
    // about them.
    EXPECT_TRUE(answerer->messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Window, TrackLoadText, ::testing::ValuesIn(kTextRows),
    [](const ::testing::TestParamInfo<TextRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// GPX files: which "<trkpt " elements are found, how the file is decoded, what the shape reads.

struct GpxRow {
    const char* name;
    QByteArray bytes;
    const char* pathText;
    // Also gives the expected point count, which is simply the size of this list. A value that is
    // absent or empty in the file is std::nullopt here, not 0.
    std::vector<Record> records;
    std::size_t shapePoints;
};

void PrintTo(const GpxRow& row, std::ostream* os) { *os << row.name; }

// Kept as a QString so that the rows can encode the same text as UTF-8 and as UTF-16 in both byte
// orders; the ñ shows whether the decoding was right. This text and kTwoRecords must stay above
// kGpxRows, which copies them during its own initialisation: globals in one source file are
// initialised in the order in which they are defined.
const QString kTwoPoints = QStringLiteral("<gpx><trk><trkseg>\r\n<trkpt lat=\"40.5\" lon=\"-3.25\"><ele>650</ele>"
                                          "<time>2024-01-01T10:00:00Z</time></trkpt>\r\n"
                                          "<trkpt lat=\"40.75\" lon=\"-3.5\"><time>Mañana</time></trkpt>\r\n"
                                          "</trkseg></trk></gpx>\r\n");
const std::vector<Record> kTwoRecords = {{40.5, -3.25, 650, QStringLiteral("2024-01-01T10:00:00Z")},
                                         {40.75, -3.5, std::nullopt, QStringLiteral("Mañana")}};

// In the row for UTF-16 without a mark, the second byte of "<" is already a NUL, so the text ends
// after one character. In the time row the emoji becomes one "?" and é one byte, which leaves 28
// of the 30 bytes for "abcdefghijklmnopqrstuvwxyz01"; cutting the UTF-8 bytes first would have
// left only 24, as those two characters take 6 there.
const GpxRow kGpxRows[] = {
    {"no_track_point_gives_no_points", gpx("<wpt lat=\"1\" lon=\"2\"></wpt>"), "", {}, 0},
    {"empty_file_gives_no_points", "", "", {}, 0},
    // Rows named "changed_" had another outcome before real files' forms were read.
    {"changed_tab_after_the_tag_is_found", gpx("<trkpt\tlat=\"1\" lon=\"2\"></trkpt>"), "M2,1",
     {{1, 2, std::nullopt, {}}}, 1},
    {"changed_line_break_after_the_tag_is_found", gpx("<trkpt\r\nlat=\"1\" lon=\"2\"></trkpt>"), "M2,1",
     {{1, 2, std::nullopt, {}}}, 1},
    {"capital_tag_is_not_found", gpx("<TRKPT lat=\"1\" lon=\"2\"></TRKPT>"), "", {}, 0},
    {"changed_namespace_prefix_is_found", gpx("<gpx:trkpt lat=\"1\" lon=\"2\"></gpx:trkpt>"), "M2,1",
     {{1, 2, std::nullopt, {}}}, 1},
    {"points_in_file_order", gpx("<trkpt lat=\"1\" lon=\"2\"></trkpt><trkpt lat=\"3\" lon=\"4\"></trkpt>\r\n"
                                 "<trkpt lat=\"5\" lon=\"6\"></trkpt>"),
     "M2,1L4,3L6,5", {{1, 2, std::nullopt, {}}, {3, 4, std::nullopt, {}}, {5, 6, std::nullopt, {}}}, 3},
    {"changed_self_closing_element_is_a_point_of_its_own",
     gpx("<trkpt lat=\"1\" lon=\"2\"/>\r\n<trkpt lat=\"3\" lon=\"4\"><ele>5</ele><time>T</time></trkpt>"), "M2,1L4,3",
     {{1, 2, std::nullopt, {}}, {3, 4, 5, QStringLiteral("T")}}, 2},
    {"end_tag_before_the_first_start_tag_is_skipped",
     gpx("</trkpt>\r\n<trkpt lat=\"1\" lon=\"2\"></trkpt>"), "M2,1", {{1, 2, std::nullopt, {}}}, 1},
    {"start_tag_without_end_tag_ends_the_scan",
     gpx("<trkpt lat=\"1\" lon=\"2\"></trkpt>\r\n<trkpt lat=\"3\" lon=\"4\">"), "M2,1", {{1, 2, std::nullopt, {}}}, 1},
    {"lone_start_tag_gives_no_points", "<trkpt lat=\"3\" lon=\"4\">", "", {}, 0},
    {"coordinates_are_passed_on_as_written", gpx("<trkpt lat=\"40.41680000\" lon=\"-003.70\"></trkpt>"),
     "M-003.70,40.41680000", {{40.4168, -3.7, std::nullopt, {}}}, 1},
    {"plus_sign_is_stored_but_stops_the_shape",
     gpx("<trkpt lat=\"1\" lon=\"2\"></trkpt><trkpt lat=\"+3\" lon=\"4\"></trkpt><trkpt lat=\"5\" lon=\"6\"></trkpt>"),
     "M2,1L4,+3L6,5", {{1, 2, std::nullopt, {}}, {3, 4, std::nullopt, {}}, {5, 6, std::nullopt, {}}}, 1},
    {"changed_lon_before_lat_keeps_the_point_in_the_shape",
     gpx("<trkpt lat=\"1\" lon=\"2\"></trkpt><trkpt lon=\"4\" lat=\"3\"></trkpt><trkpt lat=\"5\" lon=\"6\"></trkpt>"),
     "M2,1L4,3L6,5", {{1, 2, std::nullopt, {}}, {3, 4, std::nullopt, {}}, {5, 6, std::nullopt, {}}}, 3},
    {"empty_lat_leaves_the_point_out_of_the_shape",
     gpx("<trkpt lat=\"1\" lon=\"2\"></trkpt><trkpt lat=\"\" lon=\"4\"></trkpt><trkpt lat=\"5\" lon=\"6\"></trkpt>"),
     "M2,1L4,L6,5", {{1, 2, std::nullopt, {}}, {std::nullopt, 4, std::nullopt, {}}, {5, 6, std::nullopt, {}}}, 2},
    {"utf16_le_without_bom_ends_at_the_first_nul", utf16(kTwoPoints, false), "", {}, 0},
    {"utf8_with_bom", "\xEF\xBB\xBF" + kTwoPoints.toUtf8(), "M-3.25,40.5L-3.5,40.75", kTwoRecords, 2},
    {"utf16_le_with_bom", "\xFF\xFE" + utf16(kTwoPoints, false), "M-3.25,40.5L-3.5,40.75", kTwoRecords, 2},
    {"utf16_be_with_bom", "\xFE\xFF" + utf16(kTwoPoints, true), "M-3.25,40.5L-3.5,40.75", kTwoRecords, 2},
    {"no_bom_reads_windows_1252", gpx("<trkpt lat=\"1\" lon=\"2\"><time>ma\xF1" "ana \x80</time></trkpt>"), "M2,1",
     {{1, 2, std::nullopt, QStringLiteral("mañana €")}}, 1},
    {"time_is_cut_to_30_bytes_after_conversion_to_the_code_page",
     "\xEF\xBB\xBF" + gpx("<trkpt lat=\"1\" lon=\"2\"><time>\xF0\x9F\x98\x80\xC3\xA9" "abcdefghijklmnopqrstuvwxyz0123</time></trkpt>"),
     "M2,1", {{1, 2, std::nullopt, QStringLiteral("?éabcdefghijklmnopqrstuvwxyz01")}}, 1},
};

class TrackLoadGpx : public TrackLoad, public ::testing::WithParamInterface<GpxRow> {};

TEST_P(TrackLoadGpx, track_points_become_records_and_path_text)
{
    const GpxRow& row = GetParam();
    load(write(QStringLiteral("track.gpx"), row.bytes));
    const int points = static_cast<int>(row.records.size());
    EXPECT_EQ(pathText(), std::string(row.pathText));
    EXPECT_EQ(window->pointCount(), points);
    // Each point adds exactly one command, M for the first and L for the others, even when a
    // coordinate is empty and the shape leaves the point out.
    EXPECT_EQ(window->pointCount(), commandsIn(pathText()));
    EXPECT_EQ(label(), QString::number(points) + QStringLiteral(" puntos."));
    // Smaller than the point count when the shape cannot read a coordinate. "M2,1L4,+3L6,5" stops
    // it at the plus sign with 1 point, while "M2,1L4,L6,5" only loses the middle one and gives 2.
    EXPECT_EQ(shapePoints(), row.shapePoints) << window->Path1->dataText();
    EXPECT_EQ(progress(), 100.0f);
    EXPECT_EQ(records(), row.records);
    // The table's controls must be switched on again after every load, also after one that found
    // no points; otherwise the grid would stop following the table.
    EXPECT_FALSE(window->_ClientDataSet1->controlsDisabled());
    // The table is created at the first point only.
    EXPECT_EQ(window->_ClientDataSet1->isOpen(), points > 0);
    if (points == 0) {
        EXPECT_EQ(window->StringGrid1->rowCount(), 0);
    }
    EXPECT_TRUE(answerer->messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Window, TrackLoadGpx, ::testing::ValuesIn(kGpxRows),
    [](const ::testing::TestParamInfo<GpxRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The progress bar: 5 more every 25 GPX points, modulo 100, full at the end.

struct ProgressRow {
    const char* name;
    int points;
    // The final 100 is not part of this list; it is checked separately once the load is over.
    std::vector<float> shownDuringLoad; // the values seen in the load's pauses, in order
};

void PrintTo(const ProgressRow& row, std::ostream* os) { *os << row.name; }

// Step i shows i * 5 modulo 100: step 19 gives 95, step 20 gives 0 and step 21 gives 5 again.
std::vector<float> stepsUpTo(int steps)
{
    std::vector<float> out;
    for (int i = 1; i <= steps; ++i)
        out.push_back(static_cast<float>((i * 5) % 100));
    return out;
}

// The rows sit on both sides of a step: 24 and 25 points for the first, 49 and 50 for the second.
// 500 points make 20 steps, so the list ends in the wrapped 0, and 525 make one more.
const ProgressRow kProgressRows[] = {
    {"fewer_than_25_points_never_step", 24, {}},
    {"25_points_step_to_5", 25, {5}},
    {"49_points_step_once", 49, {5}},
    {"50_points_step_twice", 50, {5, 10}},
    {"500_points_wrap_to_0", 500, stepsUpTo(20)},
    {"525_points_start_again_at_5", 525, stepsUpTo(21)},
};

class TrackLoadProgress : public TrackLoad, public ::testing::WithParamInterface<ProgressRow> {};

TEST_P(TrackLoadProgress, bar_steps_every_25_points_and_fills_at_the_end)
{
    const ProgressRow& row = GetParam();
    const QString path = write(QStringLiteral("track.gpx"), numberedTrack(row.points));
    // A zero-interval timer runs whenever the load lets pending events through.
    std::vector<float> seen;
    QTimer sampler;
    sampler.setInterval(0);
    // Only changes are noted, so several samples in one pause count once. A 0 is skipped while the
    // list is empty, because the bar stands at 0 until its first step; later a 0 does count, as it
    // is then the wrap after 95.
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const float v = progress();
        if (seen.empty() ? v != 0.0f : v != seen.back())
            seen.push_back(v);
    });
    sampler.start();
    load(path);
    // Stopped at once so that nothing after the load is sampled; the callback also refers to local
    // variables of this test.
    sampler.stop();
    // Equal lists mean that the load let events through after every single step: a step without a
    // pause would be missing here.
    EXPECT_EQ(seen, row.shownDuringLoad);
    EXPECT_EQ(progress(), 100.0f);
    EXPECT_EQ(label(), QString::number(row.points) + QStringLiteral(" puntos."));
}

INSTANTIATE_TEST_SUITE_P(Window, TrackLoadProgress, ::testing::ValuesIn(kProgressRows),
    [](const ::testing::TestParamInfo<ProgressRow>& info) { return std::string(info.param.name); });

TEST_F(TrackLoad, text_file_never_moves_the_bar_nor_lets_events_through)
{
    QByteArray lines;
    // 100 points would make four steps in a GPX file, so an empty list at the end is a property of
    // the text branch and not of a short file.
    for (int i = 0; i < 100; ++i)
        lines += QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    const QString path = write(QStringLiteral("track.txt"), lines);
    std::vector<float> seen;
    QTimer sampler;
    sampler.setInterval(0);
    // The label is also "..." while the dialog is still open. The check box tells the two phases
    // apart: in a new window it is disabled until a file is really being loaded, so samples from
    // the dialog's time are left out.
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        // Only samples taken while the load is reading count: the label is "..." then.
        if (label() == QLatin1String("...") && window->chkVerDatos->isEnabled())
            seen.push_back(progress());
    });
    sampler.start();
    load(path);
    sampler.stop();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(label(), QStringLiteral("100 puntos."));
    EXPECT_EQ(progress(), 100.0f);
}

// ---------------------------------------------------------------------------------------------
// Reset, dialog and failures.

TEST_F(TrackLoad, cancel_resets_the_views_and_keeps_the_check_boxes)
{
    load(write(QStringLiteral("track.gpx"), numberedTrack(3)));
    ASSERT_EQ(label(), QStringLiteral("3 puntos."));
    ASSERT_TRUE(window->chkVerDatos->isEnabled());
    cancelledLoad();
    EXPECT_EQ(label(), QStringLiteral("..."));
    EXPECT_EQ(progress(), 0.0f);
    EXPECT_FALSE(window->_ClientDataSet1->isOpen());
    EXPECT_TRUE(window->Path1->data().isEmpty());
    EXPECT_EQ(window->Path1->dataText(), "");
    EXPECT_EQ(window->pointCount(), 0);
    // The reset leaves one row in the grid, whereas a finished load without points leaves none.
    EXPECT_EQ(window->StringGrid1->rowCount(), 1);
    EXPECT_EQ(window->mmData->text(), QString());
    // The boxes were enabled by the first load, and the reset that a cancel brings does not touch
    // them.
    EXPECT_TRUE(window->chkVerDatos->isEnabled());
    EXPECT_TRUE(window->chkVerData->isEnabled());
    EXPECT_EQ(answerer->fileDialogsAnswered(), 2);
    EXPECT_TRUE(answerer->messages().isEmpty());
}

TEST_F(TrackLoad, cancel_before_any_load_leaves_the_check_boxes_disabled)
{
    // The reset can only be seen if there is something to clear, so the stored track must be
    // present before the cancel.
    ASSERT_FALSE(window->Path1->data().isEmpty()) << "the window starts with the stored sample track";
    cancelledLoad();
    EXPECT_TRUE(window->Path1->data().isEmpty());
    EXPECT_EQ(label(), QStringLiteral("..."));
    EXPECT_FALSE(window->chkVerDatos->isEnabled());
    EXPECT_FALSE(window->chkVerData->isEnabled());
    EXPECT_EQ(answerer->fileDialogsAnswered(), 1);
}

TEST_F(TrackLoad, name_that_is_no_existing_file_ends_like_a_cancel)
{
    load(write(QStringLiteral("track.gpx"), numberedTrack(3)));
    ASSERT_EQ(label(), QStringLiteral("3 puntos."));
    // The dialog returns this name like any other, and the views are reset just as after a cancel.
    // No message appears, unlike for a file that exists but cannot be opened.
    load(dir.filePath(QStringLiteral("missing.gpx")));
    EXPECT_EQ(answerer->fileDialogsAnswered(), 2);
    EXPECT_EQ(label(), QStringLiteral("..."));
    EXPECT_EQ(progress(), 0.0f);
    EXPECT_FALSE(window->_ClientDataSet1->isOpen());
    EXPECT_TRUE(window->Path1->data().isEmpty());
    EXPECT_EQ(window->StringGrid1->rowCount(), 1);
    EXPECT_TRUE(window->chkVerDatos->isEnabled());
    EXPECT_FALSE(window->_ClientDataSet1->controlsDisabled());
    EXPECT_TRUE(answerer->messages().isEmpty());
}

TEST_F(TrackLoad, folder_named_like_a_track_file_loads_nothing)
{
    load(write(QStringLiteral("track.gpx"), numberedTrack(3)));
    // The dialog opens a chosen folder instead of returning it; the answerer then cancels.
    QDir().mkpath(dir.filePath(QStringLiteral("folder.gpx")));
    load(dir.filePath(QStringLiteral("folder.gpx")));
    EXPECT_EQ(label(), QStringLiteral("..."));
    EXPECT_FALSE(window->_ClientDataSet1->isOpen());
    EXPECT_TRUE(window->Path1->data().isEmpty());
    EXPECT_FALSE(window->_ClientDataSet1->controlsDisabled());
    EXPECT_TRUE(answerer->messages().isEmpty());
}

TEST_F(TrackLoad, load_empties_the_memo)
{
    load(write(QStringLiteral("first.gpx"), numberedTrack(3)));
    driver::click(*window, *window->chkVerData); // shows the path view, which fills the memo
    ASSERT_FALSE(window->mmData->text().isEmpty());
    load(write(QStringLiteral("second.gpx"), numberedTrack(2)));
    // The second load clears what the path view had put into the memo and does not fill it again
    // by itself.
    EXPECT_EQ(window->mmData->text(), QString());
    EXPECT_EQ(label(), QStringLiteral("2 puntos."));
}

TEST_F(TrackLoad, no_existing_file_before_any_load_leaves_the_check_boxes_disabled)
{
    load(dir.filePath(QStringLiteral("missing.gpx")));
    EXPECT_FALSE(window->chkVerDatos->isEnabled());
    EXPECT_FALSE(window->chkVerData->isEnabled());
}

TEST_F(TrackLoad, load_enables_both_check_boxes)
{
    ASSERT_FALSE(window->chkVerDatos->isEnabled());
    // A document without track points is enough: the boxes depend on a file being loaded, not on
    // what it holds.
    load(write(QStringLiteral("track.gpx"), gpx("")));
    EXPECT_TRUE(window->chkVerDatos->isEnabled());
    EXPECT_TRUE(window->chkVerData->isEnabled());
}

TEST_F(TrackLoad, dialog_starts_in_the_samples_folder_beside_the_program)
{
    load(write(QStringLiteral("track.gpx"), gpx("")));
    const QString initialDir = window->OpenDialog1->initialDir();
    EXPECT_TRUE(initialDir.endsWith(QLatin1String("/Samples/"))) << initialDir.toStdString();
    // cleanPath drops the trailing slash, which the check above demands, so that both sides can be
    // compared as plain paths.
    EXPECT_EQ(QDir::cleanPath(initialDir), QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/Samples")));
}

TEST_F(TrackLoad, enter_in_the_next_dialog_loads_the_same_file_from_outside_the_samples_again)
{
    // The file lies outside the dialog's usual start folder, so the dialog can offer it again only
    // if it remembers the full path and not just the name.
    const QString path = write(QStringLiteral("elsewhere/track.gpx"), numberedTrack(3));
    load(path);
    ASSERT_EQ(label(), QStringLiteral("3 puntos."));
    // The next dialog is only confirmed, nothing typed: it must offer the file just loaded.
    answerer->acceptNextAsShown();
    driver::click(*window, *window->Button4);
    EXPECT_EQ(answerer->fileDialogsAnswered(), 2);
    EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(window->OpenDialog1->fileName())), QDir::cleanPath(path));
    EXPECT_EQ(label(), QStringLiteral("3 puntos."));
    // Three and not six: the repeated load starts from an emptied table.
    EXPECT_EQ(records().size(), 3u);
    EXPECT_EQ(pathText(), "M-3.0001,41.0001L-3.0002,41.0002L-3.0003,41.0003");
}

TEST_F(TrackLoad, a_new_load_replaces_the_previous_records)
{
    // The two files differ in base and in length, 5 points against 2, so a record left over from
    // the first would show both in the count and in the latitudes.
    load(write(QStringLiteral("first.gpx"), numberedTrack(5, 10)));
    ASSERT_EQ(records().size(), 5u);
    load(write(QStringLiteral("second.gpx"), numberedTrack(2, 50)));
    const std::vector<Record> r = records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(*r[0].lat, 50.0001);
    EXPECT_DOUBLE_EQ(*r[1].lat, 50.0002);
    EXPECT_EQ(pathText(), "M-3.0001,50.0001L-3.0002,50.0002");
    // A text file after a GPX file closes the table.
    load(write(QStringLiteral("third.txt"), "1=2\r\n"));
    EXPECT_FALSE(window->_ClientDataSet1->isOpen());
}

TEST_F(TrackLoad, file_locked_for_writing_cannot_be_opened)
{
    const QString path = write(QStringLiteral("locked.gpx"), numberedTrack(3));
    // A second handle on the file holds a write lock, as a writing program would.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    // Zeroed because start 0 and length 0 mean the whole file, and because an open file
    // description lock requires l_pid to be 0.
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // The program runs inside the test's own process, and ordinary fcntl locks never conflict
    // within one process. F_OFD_SETLK ties the lock to this open file instead, so the program's
    // separate open of the same file meets it. Closing fd after the load releases it.
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
    load(path);
    ::close(fd);

    ASSERT_EQ(answerer->messages().size(), 1);
    const QString message = answerer->messages().front();
    const QString start = QStringLiteral("Cannot open file \"%1\". ").arg(QDir::toNativeSeparators(path));
    EXPECT_TRUE(message.startsWith(start)) << message.toStdString();
    EXPECT_GT(message.size(), start.size() + 1) << "the system's reason follows the name";
    EXPECT_EQ(label(), QStringLiteral("..."));
    EXPECT_TRUE(window->Path1->data().isEmpty());
    EXPECT_FALSE(window->_ClientDataSet1->isOpen());
    // This is the first load of the window, so the boxes were enabled before the open failed. A
    // name without an existing file does not get that far and leaves them disabled.
    EXPECT_TRUE(window->chkVerDatos->isEnabled());
    EXPECT_FALSE(window->_ClientDataSet1->controlsDisabled());

    // Once the lock is gone the same file loads, and the grid follows the table again.
    load(path);
    EXPECT_EQ(label(), QStringLiteral("3 puntos."));
    EXPECT_EQ(window->StringGrid1->rowCount(), 3);
    // Still the one message from the failed attempt; the second load adds none.
    EXPECT_EQ(answerer->messages().size(), 1);
}

TEST_F(TrackLoad, second_press_during_a_load_is_ignored)
{
    // 1000 points make 40 steps of the bar and so 40 pauses in which the second press can arrive.
    const QString first = write(QStringLiteral("first.gpx"), numberedTrack(1000, 10));
    const QString second = write(QStringLiteral("second.gpx"), numberedTrack(3, 50));
    bool pressed = false;
    QString labelDuringLoad;
    QTimer presser;
    presser.setInterval(0);
    QObject::connect(&presser, &QTimer::timeout, [&] {
        // The first pause of the load: the bar has made its first step.
        if (!pressed && progress() > 0.0f && label() == QLatin1String("...")) {
            // Limits the callback to one press, as the conditions above hold in many of the later
            // pauses too.
            pressed = true;
            // The ignored press opens no dialog, so this answer stays queued and is used up by the
            // click at the end of the test.
            answerer->chooseFile(second);
            driver::click(*window, *window->Button4);
            // Read directly after the click: had the press started a load of its own, that load
            // would be finished by now and the label would say "3 puntos.".
            labelDuringLoad = label();
        }
    });
    presser.start();
    load(first);
    presser.stop();

    ASSERT_TRUE(pressed) << "the load never let events through";
    EXPECT_EQ(labelDuringLoad, QStringLiteral("...")) << "the second press reset the views";
    EXPECT_EQ(answerer->fileDialogsAnswered(), 1);
    EXPECT_EQ(label(), QStringLiteral("1000 puntos."));
    const std::vector<Record> r = records();
    ASSERT_EQ(r.size(), 1000u);
    // The first file's latitudes run from 10.0001 to 10.1000 and the second's start at 50.0001, so
    // any limit between them tells the files apart.
    for (std::size_t i = 0; i < r.size(); ++i)
        ASSERT_LT(*r[i].lat, 11.0) << "record " << i << " comes from the second file";
    EXPECT_EQ(commandsIn(pathText()), 1000);
    EXPECT_FALSE(window->_ClientDataSet1->controlsDisabled()) << "the ignored press held the grid back";

    // After the load the button works again (the second file's pending answer is taken now).
    driver::click(*window, *window->Button4);
    EXPECT_EQ(answerer->fileDialogsAnswered(), 2);
    EXPECT_EQ(label(), QStringLiteral("3 puntos."));
}

TEST_F(TrackLoad, other_controls_run_during_a_load)
{
    // 100 points give four steps, so there are pauses left in which the click can land before the
    // load ends.
    const QString path = write(QStringLiteral("track.gpx"), numberedTrack(100));
    int toggles = 0;
    QTimer toggler;
    toggler.setInterval(0);
    QObject::connect(&toggler, &QTimer::timeout, [&] {
        // A bar above 0 means that reading has begun, and "..." that it has not ended, so the
        // click cannot fall into the time of the dialog.
        if (toggles == 0 && progress() > 0.0f && label() == QLatin1String("...")) {
            driver::click(*window, *window->chkVerDatos);
            ++toggles;
        }
    });
    toggler.start();
    load(path);
    toggler.stop();
    ASSERT_EQ(toggles, 1);
    EXPECT_TRUE(window->chkVerDatos->isChecked());
    EXPECT_EQ(label(), QStringLiteral("100 puntos."));
    // Showing the view halfway through must not cost any points: all those read before and after
    // the click are in the table.
    EXPECT_EQ(records().size(), 100u);
}
