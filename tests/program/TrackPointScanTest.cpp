// The GPX track point scanner, through the real load: each row is one track point element in a
// small GPX file, loaded with a real click on "Cargar GPX", and the record it leaves in the point
// table and the path text it gives are checked. The table reads numbers with "." whatever the
// user's decimal separator, so every load here runs with "," as the process-wide separator and
// checks that "," is in force again afterwards, after a failure too.
#include "ProgramFixture.h"
#include "TrackRecord.h"

#include "toolkit/controls/Button.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/ProgressBar.h"
#include "toolkit/data/ClientDataSet.h"
#include "toolkit/grid/StringGrid.h"
#include "toolkit/rtl/FormatSettings.h"
#include "toolkit/shapes/Path.h"
#include "tools/harness/WindowDriver.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using PointRecord = TrackRecord;

QByteArray gpxFile(const QByteArray& points)
{
    return gpxDocument(points);
}

// Stands for an empty number field in the expected records, as distinct from 0.
constexpr auto null = std::nullopt;

} // namespace

// Runs a load in the real window with "," as the decimal separator and gives the tests what it
// left behind: the table's records, the path text and the separator in force.
class TrackPointScan : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Kept before the change because the separator is shared by the whole process; without
        // putting it back in TearDown, later tests would run with ",".
        m_savedSeparator = tk::FormatSettings::global().decimalSeparator();
        // The user's separator is "," (as in a Spanish locale) for every load of these tests.
        tk::FormatSettings::global().setDecimalSeparator(u',');
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        tk::FormatSettings::global().setDecimalSeparator(m_savedSeparator);
        ProgramTest::TearDown();
    }

    // Writes the points into a GPX file and loads it through the window. A second call overwrites
    // the same file, so a test can load several times in turn.
    void loadGpx(const QByteArray& points)
    {
        const QString path = dir.filePath(QStringLiteral("track.gpx"));
        {
            // The block closes the file before the click, so the load finds all its bytes on disk.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(gpxFile(points));
        }
        // The answer to the file dialog has to be ready before the click that opens it.
        answerer->chooseFile(path);
        driver::click(*window, *window->Button4);
    }
    std::vector<PointRecord> records() const { return recordsOf(*window->_ClientDataSet1); }
    std::string pathText() const { return window->lastPathText().value_or("<no path text>"); }
    QChar separator() const { return tk::FormatSettings::global().decimalSeparator(); }

    QTemporaryDir dir;

private:
    QChar m_savedSeparator;
};

// ---------------------------------------------------------------------------------------------
// What the markers find in one element.

struct ScanRow {
    // Becomes part of the test's name, so it has to be unique among the rows and made of letters,
    // digits and underscores.
    const char* name;
    const char* element;
    PointRecord record;
    const char* pathText; // "M", the lon text, ",", the lat text
};

// GoogleTest calls this to print the parameter; the row's name is easier to read in a failure than
// its bytes.
void PrintTo(const ScanRow& row, std::ostream* os) { *os << row.name; }

// Records are written lat, lon, ele, time, while the path text has lon first. The path keeps the
// decoded text, not the number: lon "2\r\n" and lat "\t1" are stored as 2 and 1 but give "M2  ,
// 1". In the row cut to 30 bytes, five "é" of one byte each leave room for 25 letters, so the text
// ends at "y"; an "é" counted as two bytes would leave room for 20.
const ScanRow kScanRows[] = {
    {"typical_element_gives_all_four_values",
     "<trkpt lat=\"40.4168\" lon=\"-3.7038\"><ele>667.5</ele><time>2023-05-01T10:00:00Z</time></trkpt>",
     {40.4168, -3.7038, 667.5, QStringLiteral("2023-05-01T10:00:00Z")}, "M-3.7038,40.4168"},
    // Rows named "changed_" had another outcome before attributes were read as attributes.
    {"changed_lon_before_lat_is_read", "<trkpt lon=\"2\" lat=\"1\"><ele>3</ele><time>T</time></trkpt>",
     {1, 2, 3, QStringLiteral("T")}, "M2,1"},
    {"changed_no_lat_leaves_only_lat_empty", "<trkpt lon=\"2\"><ele>3</ele><time>T</time></trkpt>",
     {null, 2, 3, QStringLiteral("T")}, "M2,"},
    {"changed_single_quotes_are_read", "<trkpt lat='1' lon='2'><ele>3</ele><time>T</time></trkpt>",
     {1, 2, 3, QStringLiteral("T")}, "M2,1"},
    {"changed_spaces_around_the_equals_sign_are_read", "<trkpt lat = \"1\" lon\t=\r\n\"2\"><ele>3</ele></trkpt>",
     {1, 2, 3, {}}, "M2,1"},
    {"changed_capital_attribute_names_are_not_read_but_ele_is", "<trkpt LAT=\"1\" LON=\"2\"><ele>3</ele></trkpt>",
     {null, null, 3, {}}, "M,"},
    {"changed_tab_and_line_breaks_in_an_attribute_read_as_spaces", "<trkpt lat=\"\t1\" lon=\"2\r\n\"></trkpt>",
     {1, 2, null, {}}, "M2  , 1"},
    {"no_ele_still_finds_time", "<trkpt lat=\"1\" lon=\"2\"><time>T</time></trkpt>", {1, 2, null, QStringLiteral("T")},
     "M2,1"},
    {"time_before_ele_leaves_time_empty", "<trkpt lat=\"1\" lon=\"2\"><time>T</time><ele>3</ele></trkpt>", {1, 2, 3, {}},
     "M2,1"},
    {"ele_without_end_tag_stays_empty_and_time_is_found_after_it",
     "<trkpt lat=\"1\" lon=\"2\"><ele>3<time>T</time></trkpt>", {1, 2, null, QStringLiteral("T")}, "M2,1"},
    {"time_of_31_characters_is_cut_to_30", "<trkpt lat=\"1\" lon=\"2\"><time>2023-05-01T10:00:00.123456789+0</time></trkpt>",
     {1, 2, null, QStringLiteral("2023-05-01T10:00:00.123456789+")}, "M2,1"},
    {"time_is_cut_to_30_bytes_of_the_code_page",
     "<trkpt lat=\"1\" lon=\"2\"><time>\xE9\xE9\xE9\xE9\xE9" "abcdefghijklmnopqrstuvwxyz</time></trkpt>",
     {1, 2, null, QStringLiteral("ééééé" "abcdefghijklmnopqrstuvwxy")}, "M2,1"},
    {"empty_time_element_gives_empty_time", "<trkpt lat=\"1\" lon=\"2\"><time></time></trkpt>", {1, 2, null, {}}, "M2,1"},
    {"empty_lat_is_null", "<trkpt lat=\"\" lon=\"2\"><ele>3</ele></trkpt>", {null, 2, 3, {}}, "M2,"},
    {"empty_lon_is_null", "<trkpt lat=\"1\" lon=\"\"><ele>3</ele></trkpt>", {1, null, 3, {}}, "M,1"},
    {"empty_ele_is_null", "<trkpt lat=\"1\" lon=\"2\"><ele></ele></trkpt>", {1, 2, null, {}}, "M2,1"},
    {"spaces_around_a_number_are_allowed", "<trkpt lat=\" 1.5 \" lon=\"  2\"><ele>3  </ele></trkpt>", {1.5, 2, 3, {}},
     "M  2, 1.5 "},
    {"leading_plus_is_stored", "<trkpt lat=\"+3.5\" lon=\"+4\"><ele>+5</ele></trkpt>", {3.5, 4, 5, {}}, "M+4,+3.5"},
    {"lone_point_is_zero", "<trkpt lat=\".\" lon=\"2\"><ele>.</ele></trkpt>", {0, 2, 0, {}}, "M2,."},
    {"leading_and_trailing_point", "<trkpt lat=\".5\" lon=\"5.\"></trkpt>", {0.5, 5, null, {}}, "M5.,.5"},
    {"exponent_in_either_case", "<trkpt lat=\"1e1\" lon=\"2E-1\"><ele>3e+2</ele></trkpt>", {10, 0.2, 300, {}},
     "M2E-1,1e1"},
    {"negative_values", "<trkpt lat=\"-33.9\" lon=\"-70.6\"><ele>-12.5</ele></trkpt>", {-33.9, -70.6, -12.5, {}},
     "M-70.6,-33.9"},
    {"changed_lat_in_a_child_is_not_the_points",
     "<trkpt lon=\"9\"><desc>lat=\"7\" lon=\"8\"</desc><ele>1</ele></trkpt>", {null, 9, 1, {}}, "M9,"},
    {"changed_lat_inside_another_attribute_name_is_not_lat", "<trkpt mylat=\"5\" lat=\"6\" lon=\"7\"></trkpt>",
     {6, 7, null, {}}, "M7,6"},
    {"changed_lat_inside_another_attributes_value_is_not_lat", "<trkpt name=\"a lat='5'\" lat=\"6\" lon=\"7\"></trkpt>",
     {6, 7, null, {}}, "M7,6"},
    {"other_attributes_and_children_are_ignored",
     "<trkpt lat=\"1\" lon=\"2\" extra=\"x\"><name>p</name><ele>3</ele><sym>s</sym><time>T</time></trkpt>",
     {1, 2, 3, QStringLiteral("T")}, "M2,1"},
    {"lat_without_closing_quote_in_the_start_tag_leaves_lat_and_lon_empty",
     "<trkpt lat=\"1 lon=2><ele>3</ele></trkpt>", {null, null, 3, {}}, "M,"},
};

// Joins the window fixture to a row parameter, so each row gets a fresh fixture and its own test
// name.
class TrackPointScanRows : public TrackPointScan, public ::testing::WithParamInterface<ScanRow> {};

TEST_P(TrackPointScanRows, element_gives_one_record)
{
    const ScanRow& row = GetParam();
    loadGpx(row.element);
    // Comparing the whole list also checks that the element gave exactly one record.
    EXPECT_EQ(records(), (std::vector<PointRecord>{row.record}));
    EXPECT_EQ(pathText(), std::string(row.pathText));
    EXPECT_EQ(window->Path1->data(), tk::PathData::fromText(pathText())) << "the track holds what its path text reads as";
    EXPECT_EQ(window->lblNumPuntos->text(), QStringLiteral("1 puntos."));
    EXPECT_TRUE(answerer->messages().isEmpty()) << answerer->messages().join(u'|').toStdString();
    // Browse means that no record is left half appended after the load.
    EXPECT_EQ(window->_ClientDataSet1->state(), tk::TClientDataSet::State::Browse);
    EXPECT_EQ(separator(), u',');
}

INSTANTIATE_TEST_SUITE_P(Window, TrackPointScanRows, ::testing::ValuesIn(kScanRows),
    [](const ::testing::TestParamInfo<ScanRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Texts the table rejects: the load ends with the table's message at that point.

struct RejectRow {
    // One text the table refuses, with the message expected for it and what remains of its record.
    const char* name;
    const char* element;
    const char* message;
    // The record being appended when the text was rejected, as the grid's refill settles it:
    // posted when a field before the rejected one was set, dropped otherwise.
    std::optional<PointRecord> unfinished;
};

void PrintTo(const RejectRow& row, std::ostream* os) { *os << row.name; }

// Fields are set in the order lat, lon, ele, which decides what is left: a rejected lat leaves no
// record, a rejected lon one with lat, a rejected ele one with lat and lon. A text of spaces is
// rejected, whereas an empty one is null in the rows above. In the pretty-printed ele, "\r\n
// 7,5\r\n" reads as three spaces, "7,5" and two spaces, and the message quotes it that way.
const RejectRow kRejectRows[] = {
    {"decimal_comma_in_lat", "<trkpt lat=\"41,5\" lon=\"2.5\"><ele>3</ele></trkpt>",
     "'41,5' is not a valid floating point value for field 'lat'", null},
    {"decimal_comma_in_lon", "<trkpt lat=\"41.5\" lon=\"2,5\"><ele>3</ele></trkpt>",
     "'2,5' is not a valid floating point value for field 'lon'", PointRecord{41.5, null, null, {}}},
    {"decimal_comma_in_ele", "<trkpt lat=\"41.5\" lon=\"2.5\"><ele>667,5</ele></trkpt>",
     "'667,5' is not a valid floating point value for field 'ele'", PointRecord{41.5, 2.5, null, {}}},
    {"two_points", "<trkpt lat=\"1.2.3\" lon=\"2\"></trkpt>", "'1.2.3' is not a valid floating point value for field 'lat'",
     null},
    {"space_inside_the_number", "<trkpt lat=\"1 000\" lon=\"2\"></trkpt>",
     "'1 000' is not a valid floating point value for field 'lat'", null},
    {"word_nan", "<trkpt lat=\"1\" lon=\"NaN\"></trkpt>", "'NaN' is not a valid floating point value for field 'lon'",
     PointRecord{1, null, null, {}}},
    {"hexadecimal", "<trkpt lat=\"0x10\" lon=\"2\"></trkpt>", "'0x10' is not a valid floating point value for field 'lat'",
     null},
    {"sign_alone", "<trkpt lat=\"-\" lon=\"2\"></trkpt>", "'-' is not a valid floating point value for field 'lat'", null},
    {"exponent_without_digits", "<trkpt lat=\"1\" lon=\"2\"><ele>1e</ele></trkpt>",
     "'1e' is not a valid floating point value for field 'ele'", PointRecord{1, 2, null, {}}},
    {"exponent_digit_after_500", "<trkpt lat=\"1\" lon=\"2\"><ele>1e5000</ele></trkpt>",
     "'1e5000' is not a valid floating point value for field 'ele'", PointRecord{1, 2, null, {}}},
    {"negative_exponent_digit_after_500", "<trkpt lat=\"1e-5000\" lon=\"2\"></trkpt>",
     "'1e-5000' is not a valid floating point value for field 'lat'", null},
    {"decimal_comma_in_a_pretty_printed_ele_keeps_its_line_breaks_as_spaces",
     "<trkpt lat=\"1\" lon=\"2\"><ele>\r\n 7,5\r\n</ele></trkpt>",
     "'   7,5  ' is not a valid floating point value for field 'ele'", PointRecord{1, 2, null, {}}},
    {"only_spaces", "<trkpt lat=\"   \" lon=\"2\"></trkpt>", "'   ' is not a valid floating point value for field 'lat'",
     null},
};

// The same fixture with rows that end in a message; a separate class because a test suite takes
// one parameter type.
class TrackPointScanRejects : public TrackPointScan, public ::testing::WithParamInterface<RejectRow> {};

TEST_P(TrackPointScanRejects, rejected_text_ends_the_load_with_the_table_message)
{
    const RejectRow& row = GetParam();
    // Two good points before the bad one, one after it that is never reached.
    loadGpx(QByteArray("<trkpt lat=\"10.5\" lon=\"20.25\"><ele>1</ele><time>A</time></trkpt>\r\n"
                       "<trkpt lat=\"11.5\" lon=\"21.25\"><ele>2</ele><time>B</time></trkpt>\r\n")
            + row.element + "\r\n<trkpt lat=\"12\" lon=\"22\"></trkpt>");

    // Shown once, as the table wrote it: it ends in a quote, so no full stop is added.
    EXPECT_EQ(answerer->messages(), QStringList{QString::fromUtf8(row.message)});
    // The points before the bad one stay in the table; the load does not take them back.
    std::vector<PointRecord> expected = {{10.5, 20.25, 1, QStringLiteral("A")}, {11.5, 21.25, 2, QStringLiteral("B")}};
    // A lat rejected at once adds nothing here, so two records are expected; a rejected lon or ele
    // makes it three.
    if (row.unfinished)
        expected.push_back(*row.unfinished);
    EXPECT_EQ(records(), expected);
    EXPECT_EQ(window->_ClientDataSet1->state(), tk::TClientDataSet::State::Browse);
    // Controls left disabled would keep the grid from following the table after the failure.
    EXPECT_FALSE(window->_ClientDataSet1->controlsDisabled());
    // Counts the points read completely, so it is 2 even where the table holds a third, unfinished
    // record.
    EXPECT_EQ(window->pointCount(), 2);
    // The label keeps its dots, as no total is shown for a load that failed.
    EXPECT_EQ(window->lblNumPuntos->text(), QStringLiteral("..."));
    // No track is drawn for the two good points either: the path and its text are both empty after
    // a failure.
    EXPECT_TRUE(window->Path1->data().isEmpty());
    EXPECT_EQ(window->Path1->dataText(), "");
    EXPECT_EQ(window->ProgressBar1->value(), 0.0f);
    EXPECT_TRUE(window->chkVerDatos->isEnabled());
    EXPECT_TRUE(window->chkVerData->isEnabled());
    EXPECT_EQ(separator(), u',');

    // The next load starts from nothing again.
    loadGpx("<trkpt lat=\"1\" lon=\"2\"></trkpt>");
    // One record, not three or four: the records of the failed load are gone. This also shows that
    // the failure left the window able to load again.
    EXPECT_EQ(records(), (std::vector<PointRecord>{{1, 2, null, {}}}));
    EXPECT_EQ(window->lblNumPuntos->text(), QStringLiteral("1 puntos."));
    // The messages add up over both loads, so a size of 1 means that the second gave none.
    EXPECT_EQ(answerer->messages().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Window, TrackPointScanRejects, ::testing::ValuesIn(kRejectRows),
    [](const ::testing::TestParamInfo<RejectRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

TEST_F(TrackPointScan, numbers_are_read_with_a_point_and_shown_with_the_users_separator)
{
    loadGpx("<trkpt lat=\"40.5\" lon=\"-3.25\"><ele>650.75</ele></trkpt>");
    // Stops the test here if there is no record, before the cells of row 0 are read.
    ASSERT_EQ(records().size(), 1u);
    // The cell's text is formatted with the separator in force after the load, so "40.5" in the
    // file shows as "40,5". Columns 0, 1 and 2 are lat, lon and ele.
    EXPECT_EQ(window->_ClientDataSet1->value(0, 0), QStringLiteral("40,5"));
    EXPECT_EQ(window->_ClientDataSet1->value(0, 1), QStringLiteral("-3,25"));
    EXPECT_EQ(window->_ClientDataSet1->value(0, 2), QStringLiteral("650,75"));
    EXPECT_EQ(separator(), u',');
}

TEST_F(TrackPointScan, separator_point_before_the_load_stays_a_point)
{
    // Replaces the "," that SetUp put in force; TearDown still restores the separator saved before
    // that.
    tk::FormatSettings::global().setDecimalSeparator(u'.');
    loadGpx("<trkpt lat=\"41,5\" lon=\"2\"></trkpt>");
    EXPECT_EQ(answerer->messages(), QStringList{QStringLiteral("'41,5' is not a valid floating point value for field 'lat'")});
    // The load must leave the separator it found, here ".", and not a fixed one; this failing load
    // checks that as well.
    EXPECT_EQ(separator(), u'.');
}

TEST_F(TrackPointScan, many_points_keep_their_order)
{
    QByteArray points;
    // Both kinds of %1 take the same number: i = 7 gives lat "7.5", lon "-7.25" and time "t7", so
    // a record out of place is seen in three fields.
    for (int i = 0; i < 260; ++i)
        points += QStringLiteral("<trkpt lat=\"%1.5\" lon=\"-%1.25\"><time>t%1</time></trkpt>\r\n").arg(i).toLatin1();
    loadGpx(points);
    const std::vector<PointRecord> r = records();
    // Checked first because the loop below indexes 260 records.
    ASSERT_EQ(r.size(), 260u);
    for (int i = 0; i < 260; ++i) {
        // Halves and quarters are exact in binary, so the expected numbers carry no rounding of
        // their own.
        ASSERT_EQ(r[static_cast<std::size_t>(i)], (PointRecord{i + 0.5, -(i + 0.25), null, QStringLiteral("t%1").arg(i)}))
            << "record " << i;
    }
    EXPECT_EQ(window->lblNumPuntos->text(), QStringLiteral("260 puntos."));
    EXPECT_EQ(window->Path1->data(), tk::PathData::fromText(pathText()));
    EXPECT_EQ(separator(), u',');
}

// The track's points are built as the path text is written while every coordinate is a plain
// number, and read from the text from the first that is not: the track holds what the text
// reads as either way, also where a point's numbers are no 32-bit ones.
TEST_F(TrackPointScan, track_holds_what_its_path_text_reads_as)
{
    // Each row gives several points and how many of them the path keeps. In the third, 1 followed
    // by 40 zeros is beyond the largest 32-bit float, about 3.4e38, so two of its three points
    // remain. In the first, 2.0000001 lies between two neighbouring 32-bit values.
    const struct {
        const char* name;
        QByteArray points;
        std::size_t pathPoints;
    } rows[] = {
        {"plain_numbers", "<trkpt lat=\"40.25\" lon=\"-3.5\"/><trkpt lat=\"-0\" lon=\"007\"/><trkpt lat=\"1\" lon=\"2.0000001\"/>", 3},
        {"an_exponent_at_the_second_point",
         "<trkpt lat=\"40.25\" lon=\"-3.5\"/><trkpt lat=\"4e1\" lon=\"3\"/><trkpt lat=\"1\" lon=\"2\"/>", 3},
        {"an_integer_past_the_float_range_is_left_out",
         "<trkpt lat=\"1\" lon=\"2\"/><trkpt lat=\"1\" lon=\"1" + QByteArray(40, '0') + "\"/><trkpt lat=\"3\" lon=\"4\"/>", 2},
        {"spaces_in_a_text", "<trkpt lat=\"1\" lon=\"2\"/><trkpt lat=\" 5\" lon=\"6 \"/>", 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows load into the same window, so each track must replace the one before it.
        loadGpx(row.points);
        EXPECT_EQ(window->Path1->data(), tk::PathData::fromText(pathText()));
        // The comparison above would also hold if track and text had both lost a point; the count
        // rules that out.
        EXPECT_EQ(window->Path1->data().count(), row.pathPoints);
    }
}
