// The forms in which real GPX files write their track points, each next to a form that is not a
// track point (or not the value) by the same rule, loaded through the real window: what the
// point table holds afterwards and the path text the track shape gets.
#include "ProgramFixture.h"
#include "TrackRecord.h"

#include "toolkit/controls/Button.h"
#include "toolkit/controls/Label.h"
#include "toolkit/data/ClientDataSet.h"
#include "tools/harness/WindowDriver.h"

#include <QFile>
#include <QTemporaryDir>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Marks a field of the expected record that has no value, which is not the same as a zero.
constexpr auto null = std::nullopt;

// One GPX form with both results it must give: the records of the point table, in file order, and
// the text handed to the track shape.
struct FormRow {
    const char* name;
    const char* points; // inside <trkseg>
    std::vector<TrackRecord> records;
    // Longitude comes first: lat 1 and lon 2 give "M2,1", and later points follow with L. A
    // coordinate without a value leaves its side of the comma empty, as in "M,1" when only lat was
    // read. No points at all give an empty text.
    const char* pathText;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormRow.
void PrintTo(const FormRow& row, std::ostream* os) { *os << row.name; }

// The record for lat 1 and lon 2 with neither ele nor time. It stands before the table because the
// rows copy it while they are being initialised, and objects in one file are initialised in the
// order they are written.
const TrackRecord kOne = {1, 2, null, {}};

// Decoy points carry 9 as their coordinates, so one taken by mistake shows at once in the records.
// Blanks in a value survive in the path text though the number is still read: a lat of CR, LF, 1,
// tab gives two spaces, 1 and a space. A lone LF also counts as a full line break and so gives two
// spaces. The time is trimmed before it is cut: without its three leading blanks the long value
// has 35 characters, and the 30 kept end at the plus sign.
const FormRow kFormRows[] = {
    // Where a track point starts.
    {"start_tag_followed_by_a_tab", "<trkpt\tlat=\"1\" lon=\"2\"></trkpt>", {kOne}, "M2,1"},
    {"start_tag_followed_by_a_line_break", "<trkpt\r\nlat=\"1\"\nlon=\"2\"></trkpt>", {kOne}, "M2,1"},
    {"start_tag_with_a_prefix", "<ns2:trkpt lat=\"1\" lon=\"2\"></ns2:trkpt>", {kOne}, "M2,1"},
    {"start_tag_with_a_prefix_of_name_characters", "<g_p.x-1:trkpt lat=\"1\" lon=\"2\"></g_p.x-1:trkpt>", {kOne},
     "M2,1"},
    {"prefix_starting_with_a_digit_is_no_start", "<2x:trkpt lat=\"1\" lon=\"2\"></2x:trkpt>", {}, ""},
    {"empty_prefix_is_no_start", "<:trkpt lat=\"1\" lon=\"2\"></:trkpt>", {}, ""},
    {"capital_name_is_no_start", "<TRKPT lat=\"1\" lon=\"2\"></TRKPT><Trkpt lat=\"1\" lon=\"2\"></Trkpt>", {}, ""},
    {"name_without_attributes_is_no_start", "<trkpt></trkpt>", {}, ""},
    {"longer_name_is_no_start", "<trkpts lat=\"1\" lon=\"2\"></trkpts><xtrkpt lat=\"1\" lon=\"2\"></xtrkpt>", {}, ""},
    {"blank_after_the_angle_bracket_is_no_start", "< trkpt lat=\"1\" lon=\"2\"></trkpt>", {}, ""},

    // Comments.
    {"point_after_a_comment", "<!-- a <trkpt lat=\"9\" lon=\"9\"></trkpt> -->\r\n<trkpt lat=\"1\" lon=\"2\"></trkpt>",
     {kOne}, "M2,1"},
    {"point_inside_a_comment_is_none", "<trkpt lat=\"1\" lon=\"2\"></trkpt><!--\r\n<trkpt lat=\"9\" lon=\"9\"/>\r\n-->",
     {kOne}, "M2,1"},
    {"comments_between_points_and_inside_one",
     "<trkpt lat=\"1\" lon=\"2\"><!-- x --></trkpt><!-- <trkpt lat=\"9\" lon=\"9\"/> -->"
     "<trkpt lat=\"3\" lon=\"4\"/><!----><!--<ns:trkpt lat=\"9\" lon=\"9\"/>--><ns:trkpt lat=\"5\" lon=\"6\"/>",
     {kOne, {3, 4, null, {}}, {5, 6, null, {}}}, "M2,1L4,3L6,5"},
    {"comment_without_end_ends_the_scan", "<trkpt lat=\"1\" lon=\"2\"></trkpt><!-- <trkpt lat=\"9\" lon=\"9\"></trkpt>",
     {kOne}, "M2,1"},

    // The start tag and self-closing points.
    {"self_closing_points_are_points_of_their_own",
     "<trkpt lat=\"1\" lon=\"2\"/><trkpt lat=\"3\" lon=\"4\" /><trkpt lat=\"5\" lon=\"6\"><ele>7</ele><time>T</time></trkpt>",
     {kOne, {3, 4, null, {}}, {5, 6, 7, QStringLiteral("T")}}, "M2,1L4,3L6,5"},
    {"self_closing_point_takes_no_ele_of_the_next",
     "<trkpt lat=\"1\" lon=\"2\"/>\r\n<trkpt lat=\"3\" lon=\"4\"><ele>5</ele><time>T</time></trkpt>",
     {kOne, {3, 4, 5, QStringLiteral("T")}}, "M2,1L4,3"},
    {"start_tag_without_its_angle_bracket_ends_the_scan", "<trkpt lat=\"1\" lon=\"2\"></trkpt><trkpt lat=\"3\" lon=\"4\"",
     {kOne}, "M2,1"},

    // The end tag.
    {"end_tag_with_the_prefix", "<a:trkpt lat=\"1\" lon=\"2\"><a:ele>3</a:ele></a:trkpt><a:trkpt lat=\"3\" lon=\"4\"></a:trkpt>",
     {{1, 2, 3, {}}, {3, 4, null, {}}}, "M2,1L4,3"},
    {"end_tag_of_another_prefix_does_not_end_the_element",
     "<a:trkpt lat=\"1\" lon=\"2\"></trkpt></b:trkpt><a:ele>3</a:ele></a:trkpt>", {{1, 2, 3, {}}}, "M2,1"},
    {"start_tag_without_its_end_tag_ends_the_scan", "<trkpt lat=\"1\" lon=\"2\"></trkpt><a:trkpt lat=\"3\" lon=\"4\"></trkpt>",
     {kOne}, "M2,1"},

    // lat and lon.
    {"lon_before_lat", "<trkpt lon=\"2\" lat=\"1\"></trkpt>", {kOne}, "M2,1"},
    {"single_and_mixed_quotes", "<trkpt lat='1' lon=\"2\"></trkpt><trkpt lat=\"3\" lon='4'></trkpt>",
     {kOne, {3, 4, null, {}}}, "M2,1L4,3"},
    {"quotes_that_do_not_pair_end_the_attributes", "<trkpt lat='1\" lon=\"2\"></trkpt>", {{null, null, null, {}}}, "M,"},
    {"blanks_around_the_equals_sign", "<trkpt lat\t= \"1\" lon\r\n=\r\n'2'></trkpt>", {kOne}, "M2,1"},
    {"blanks_inside_a_value_read_as_spaces", "<trkpt lat=\"\r\n1\t\" lon=\"\t2\"></trkpt>", {kOne}, "M 2,  1 "},
    {"attribute_ending_in_lat_is_not_lat", "<trkpt xlat=\"9\" lat=\"1\" xlon=\"9\" lon=\"2\"></trkpt>", {kOne}, "M2,1"},
    {"prefixed_attribute_is_not_lat", "<trkpt x:lat=\"9\" lat=\"1\" lon=\"2\"></trkpt>", {kOne}, "M2,1"},
    {"lat_of_a_child_is_not_the_points", "<trkpt lon=\"2\"><link lat=\"9\"/><desc>lat=\"8\"</desc></trkpt>",
     {{null, 2, null, {}}}, "M2,"},
    {"first_of_two_lat_attributes_is_taken", "<trkpt lat=\"1\" lat=\"9\" lon=\"2\"></trkpt>", {kOne}, "M2,1"},
    {"attribute_without_a_value_ends_the_attributes", "<trkpt flag lat=\"1\" lon=\"2\"></trkpt>", {{null, null, null, {}}},
     "M,"},
    {"attribute_after_a_broken_one_is_not_read", "<trkpt lat=\"1\" bad=x lon=\"2\"></trkpt>", {{1, null, null, {}}}, "M,1"},

    // ele and time.
    {"ele_and_time_on_lines_of_their_own",
     "<trkpt lat=\"1\" lon=\"2\">\r\n  <ele>\r\n    100\r\n  </ele>\r\n  <time>\r\n\t2023-05-01T10:00:00Z \r\n  </time>\r\n</trkpt>",
     {{1, 2, 100, QStringLiteral("2023-05-01T10:00:00Z")}}, "M2,1"},
    {"time_is_cut_to_30_after_its_blanks_are_trimmed",
     "<trkpt lat=\"1\" lon=\"2\"><time>   2023-05-01T10:00:00.123456789+01:00</time></trkpt>",
     {{1, 2, null, QStringLiteral("2023-05-01T10:00:00.123456789+")}}, "M2,1"},
    {"ele_and_time_with_the_points_prefix",
     "<p:trkpt lat=\"1\" lon=\"2\"><p:ele>3</p:ele><p:time>T</p:time></p:trkpt>", {{1, 2, 3, QStringLiteral("T")}}, "M2,1"},
    {"ele_and_time_without_the_points_prefix_are_not_its",
     "<p:trkpt lat=\"1\" lon=\"2\"><ele>3</ele><time>T</time></p:trkpt>", {kOne}, "M2,1"},
    {"ele_and_time_of_the_next_point_are_not_taken",
     "<trkpt lat=\"1\" lon=\"2\"></trkpt><trkpt lat=\"3\" lon=\"4\"><ele>5</ele><time>T</time></trkpt>",
     {kOne, {3, 4, 5, QStringLiteral("T")}}, "M2,1L4,3"},
    {"line_breaks_inside_a_time_read_as_the_files_lines_end",
     "<trkpt lat=\"1\" lon=\"2\"><time>a\nb\rc\n\rd</time></trkpt>", {{1, 2, null, QStringLiteral("a\r\nb\r\nc\r\n\r\nd")}},
     "M2,1"},
    {"lone_line_breaks_in_a_value_read_as_two_spaces", "<trkpt lat=\"1\n\" lon=\"\r2\"></trkpt>", {kOne}, "M  2,1  "},
    {"time_before_ele_is_not_found", "<trkpt lat=\"1\" lon=\"2\"><time>T</time><ele>3</ele></trkpt>", {{1, 2, 3, {}}},
     "M2,1"},
};

class GpxForms : public ProgramTest, public ::testing::WithParamInterface<FormRow> {
protected:
    // Returns void because the ASSERT macros leave a function with a plain return. A failure here
    // ends load only, not the test body that called it.
    void load(const QByteArray& points)
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("track.gpx"));
        QFile file(path);
        // Opened without the Text flag, so Qt writes the bytes as they are on every platform. The
        // rows that tell CR, LF and CR LF apart depend on this.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(gpxDocument(points));
        // Closing flushes the buffered bytes to disk before the window reads the file.
        file.close();
        // The answer must be in place before the click, since the click on Button4 is what asks
        // for a file.
        answerer->chooseFile(path);
        driver::click(*window, *window->Button4);
    }

    // A member rather than a local of load, so the file stays on disk until the test ends. Each
    // row gets a new fixture and with it a directory of its own, which is deleted with the
    // fixture.
    QTemporaryDir dir;
};

TEST_P(GpxForms, form_gives_its_points_with_their_own_values)
{
    const FormRow& row = GetParam();
    load(row.points);
    // Compares the whole list, so an extra point, a missing one or a changed order fails as well
    // as a wrong value.
    EXPECT_EQ(recordsOf(*window->_ClientDataSet1), row.records);
    EXPECT_EQ(window->lastPathText().value_or("<no path text>"), std::string(row.pathText));
    // The label must agree with the number of records, down to "0 puntos." for a row without
    // points.
    EXPECT_EQ(window->lblNumPuntos->text(), QString::number(row.records.size()) + QStringLiteral(" puntos."));
    // Even a broken tag or a missing coordinate must load without a message. If one does appear,
    // its text is printed with the failure.
    EXPECT_TRUE(answerer->messages().isEmpty()) << answerer->messages().join(u'|').toStdString();
}

// The row name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Window, GpxForms, ::testing::ValuesIn(kFormRows),
    [](const ::testing::TestParamInfo<FormRow>& info) { return std::string(info.param.name); });

} // namespace
