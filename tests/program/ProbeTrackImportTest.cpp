// Track loads through the headless probe: the real program in its own process, driven by
// trackprobe's actions, read back from its JSON dumps. These rows repeat a share of the load
// cases in a fresh process, with the locale given on the command line, so that what the
// process-wide settings start as (a Spanish decimal comma) is the program's own.
#include "ProbeRun.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// FIXTURE_DIR has to be a string literal, because it is joined to "/import/" at compile time.
QString fixture(const char* name)
{
    return QStringLiteral(FIXTURE_DIR "/import/") + QString::fromUtf8(name);
}

// A key missing on the way gives an empty array rather than an error, as Qt's JSON values convert
// to empty ones.
QJsonArray records(const QJsonObject& dump)
{
    return dump[QLatin1String("table")].toObject()[QLatin1String("records")].toArray();
}

// Reads as false also when the dump has no table or no "open" in it.
bool tableOpen(const QJsonObject& dump)
{
    return dump[QLatin1String("table")].toObject()[QLatin1String("open")].toBool();
}

// A missing key and a value that is no string both read as an empty text, which compares equal to
// QString().
QString text(const QJsonObject& dump, const char* key)
{
    return dump[QLatin1String(key)].toString();
}

// The text of a grid cell as the probe saw it, or "<none>".
QString cell(const QJsonObject& dump, int row, int col)
{
    // Row and column count from 0. The row is tested first, so that the column test only looks
    // into a row that exists.
    const QJsonArray cells = dump[QLatin1String("grid")].toObject()[QLatin1String("cells")].toArray();
    if (row >= cells.size() || col >= cells[row].toArray().size())
        return QStringLiteral("<none>");
    return cells[row].toArray()[col].toString();
}

// Values stand in the order of the dump: lat, lon, ele, time. lon and ele are JSON values so that
// a row can expect null for them, while a time that is not there is expected as an empty text.
QJsonArray recordOf(double lat, const QJsonValue& lon, const QJsonValue& ele, const char* time)
{
    return QJsonArray{lat, lon, ele, QString::fromUtf8(time)};
}

// Both decimal comma rows expect this same text, so the message does not change with the locale.
const QString kCommaMessage = QStringLiteral("'41,5' is not a valid floating point value for field 'lat'");

// One run of the probe: its arguments, how many dumps they ask for and what to expect of them.
// `dumps` must equal the number of --dump in `args`, and `check` may index only below it. The name
// becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct ProbeRow {
    const char* name;
    QStringList args;
    std::size_t dumps;
    std::function<void(const std::vector<QJsonObject>&)> check;
};

// GoogleTest finds this by its argument's type; without it a failing row would be printed as raw
// bytes.
void PrintTo(const ProbeRow& row, std::ostream* os) { *os << row.name; }

// The probe's actions run in the order given, and a dump shows the state at its place among them.
// Rows share nothing, as each has its own process, but loads within one row follow on from each
// other.
const ProbeRow kProbeRows[] = {
    {"text_file_gives_path_text_and_no_records",
     {QStringLiteral("--load"), fixture("two_points.txt"), QStringLiteral("--dump")}, 1,
     [](const std::vector<QJsonObject>& d) {
         EXPECT_EQ(text(d[0], "pathText"), QStringLiteral("M1.5,40.2L2,41"));
         EXPECT_EQ(text(d[0], "label"), QStringLiteral("2 puntos."));
         EXPECT_EQ(d[0][QLatin1String("numPoints")].toInt(), 2);
         EXPECT_EQ(d[0][QLatin1String("progress")].toDouble(), 100.0);
         // Points from a text file reach the path only; the table stays closed.
         EXPECT_FALSE(tableOpen(d[0]));
         EXPECT_TRUE(records(d[0]).isEmpty());
     }},
    {"gpx_file_gives_records_in_file_order",
     {QStringLiteral("--load"), fixture("track.gpx"), QStringLiteral("--dump")}, 1,
     [](const std::vector<QJsonObject>& d) {
         // The path has lon as x and lat as y, the reverse of the records: the record 40.5, -3.25
         // becomes "M-3.25,40.5".
         EXPECT_EQ(text(d[0], "pathText"), QStringLiteral("M-3.25,40.5L-3.5,40.75L-3.75,41"));
         EXPECT_EQ(text(d[0], "label"), QStringLiteral("3 puntos."));
         EXPECT_EQ(d[0][QLatin1String("progress")].toDouble(), 100.0);
         EXPECT_TRUE(tableOpen(d[0]));
         EXPECT_EQ(records(d[0]), (QJsonArray{recordOf(40.5, -3.25, 650, "2024-03-01T09:00:00Z"),
                                              recordOf(40.75, -3.5, 655.5, "2024-03-01T09:01:00Z"),
                                              recordOf(41, -3.75, 660, "2024-03-01T09:02:00Z")}));
         EXPECT_TRUE(d[0][QLatin1String("messages")].toArray().isEmpty());
     }},
    {"gpx_without_track_points_gives_0_puntos",
     {QStringLiteral("--load"), fixture("no_points.gpx"), QStringLiteral("--dump")}, 1,
     [](const std::vector<QJsonObject>& d) {
         // A file without points is a finished load, not a failed one: the label gives a count and
         // the progress is 100, where a failure leaves "..." and 0.
         EXPECT_EQ(text(d[0], "label"), QStringLiteral("0 puntos."));
         EXPECT_EQ(text(d[0], "pathText"), QString());
         EXPECT_EQ(text(d[0], "pathData"), QString());
         EXPECT_EQ(d[0][QLatin1String("progress")].toDouble(), 100.0);
         EXPECT_FALSE(tableOpen(d[0]));
         EXPECT_EQ(d[0][QLatin1String("grid")].toObject()[QLatin1String("rowCount")].toInt(), 0);
     }},
    // Changed: lon written before lat used to leave lon null and the shape empty.
    {"changed_lon_before_lat_gives_lon_and_draws_the_point",
     {QStringLiteral("--load"), fixture("lon_before_lat.gpx"), QStringLiteral("--dump")}, 1,
     [](const std::vector<QJsonObject>& d) {
         // Three different values, so that a swap shows: lat 1 and lon 2 must give the path
         // "M2,1".
         EXPECT_EQ(records(d[0]), (QJsonArray{recordOf(1, 2, 3, "T")}));
         EXPECT_EQ(text(d[0], "pathText"), QStringLiteral("M2,1"));
         EXPECT_NE(text(d[0], "pathData"), QString());
         EXPECT_EQ(text(d[0], "label"), QStringLiteral("1 puntos."));
     }},
    // A prefix on every element, a commented-out point, lon before lat, values on lines of
    // their own, single quotes, a self-closing point, blanks around "=" and after the tag name.
    {"forms_of_real_files_give_every_point_with_its_own_values",
     {QStringLiteral("--load"), fixture("real_forms.gpx"), QStringLiteral("--dump")}, 1,
     [](const std::vector<QJsonObject>& d) {
         // The second point has no ele or time and must not take over 650 or the time of the point
         // before it. A commented-out point that was read would show as a fourth record.
         EXPECT_EQ(records(d[0]), (QJsonArray{recordOf(40.5, -3.25, 650, "2024-03-01T09:00:00Z"),
                                              recordOf(40.75, -3.5, QJsonValue::Null, ""),
                                              recordOf(41, -3.75, 660, "")}));
         EXPECT_EQ(text(d[0], "pathText"), QStringLiteral("M-3.25,40.5L-3.5,40.75L-3.75,41"));
         EXPECT_EQ(text(d[0], "label"), QStringLiteral("3 puntos."));
         EXPECT_TRUE(d[0][QLatin1String("messages")].toArray().isEmpty());
     }},
    {"cancel_after_a_load_resets_the_views",
     {QStringLiteral("--load"), fixture("track.gpx"), QStringLiteral("--cancel"), QStringLiteral("--dump")}, 1,
     [](const std::vector<QJsonObject>& d) {
         // The load before had set 3 points and progress 100, so these values show that the cancel
         // cleared them.
         EXPECT_EQ(text(d[0], "label"), QStringLiteral("..."));
         EXPECT_EQ(d[0][QLatin1String("progress")].toDouble(), 0.0);
         EXPECT_FALSE(tableOpen(d[0]));
         EXPECT_EQ(text(d[0], "pathData"), QString());
         EXPECT_EQ(d[0][QLatin1String("numPoints")].toInt(), 0);
         const QJsonObject checks = d[0][QLatin1String("checks")].toObject();
         // A check box missing from the dump would read as false, so this also requires that both
         // are there.
         EXPECT_TRUE(checks[QLatin1String("chkVerDatos")].toObject()[QLatin1String("enabled")].toBool());
         EXPECT_TRUE(checks[QLatin1String("chkVerData")].toObject()[QLatin1String("enabled")].toBool());
     }},
    {"decimal_comma_gives_the_table_message",
     {QStringLiteral("--load"), fixture("decimal_comma.gpx"), QStringLiteral("--dump")}, 1,
     [](const std::vector<QJsonObject>& d) {
         EXPECT_EQ(d[0][QLatin1String("messages")].toArray(), QJsonArray{kCommaMessage});
         EXPECT_EQ(text(d[0], "label"), QStringLiteral("..."));
         EXPECT_EQ(text(d[0], "pathData"), QString());
         // The first point was stored before '41,5' stopped the load. It stays in the count and
         // the table, while the label and the path are reset.
         EXPECT_EQ(d[0][QLatin1String("numPoints")].toInt(), 1);
         EXPECT_EQ(records(d[0]), (QJsonArray{recordOf(40.5, -3.25, 650, "2024-03-01T09:00:00Z")}));
     }},
    // Under Spanish settings the grid shows numbers with ",": before the failing load, right
    // after it (the grid is refilled once the table's controls catch up) and after the next.
    {"decimal_comma_under_spanish_settings_keeps_the_comma",
     {QStringLiteral("--locale"), QStringLiteral("es_ES"), QStringLiteral("--load"), fixture("track.gpx"),
      QStringLiteral("--dump"), QStringLiteral("--load"), fixture("decimal_comma.gpx"), QStringLiteral("--dump"),
      QStringLiteral("--load"), fixture("track.gpx"), QStringLiteral("--dump")},
     3,
     [](const std::vector<QJsonObject>& d) {
         // Row 1, column 0 is the lat of the second point, 40.75 in the records.
         EXPECT_EQ(cell(d[0], 1, 0), QStringLiteral("40,75"));
         EXPECT_EQ(text(d[0], "label"), QStringLiteral("3 puntos."));

         EXPECT_EQ(d[1][QLatin1String("messages")].toArray(), QJsonArray{kCommaMessage});
         EXPECT_EQ(text(d[1], "label"), QStringLiteral("..."));
         // The locale changes only the grid's text: the record still holds the number 40.5 where
         // the cell shows "40,5".
         EXPECT_EQ(records(d[1]), (QJsonArray{recordOf(40.5, -3.25, 650, "2024-03-01T09:00:00Z")}));
         EXPECT_EQ(cell(d[1], 0, 0), QStringLiteral("40,5"));
         EXPECT_EQ(cell(d[1], 0, 1), QStringLiteral("-3,25"));

         // Still a single message: the third load adds none to that of the second.
         EXPECT_EQ(d[2][QLatin1String("messages")].toArray().size(), 1);
         EXPECT_EQ(text(d[2], "label"), QStringLiteral("3 puntos."));
         EXPECT_EQ(cell(d[2], 1, 2), QStringLiteral("655,5"));
     }},
};

// Needs no state of its own; it gives the rows a suite to run under.
class ProbeTrackImport : public ::testing::TestWithParam<ProbeRow> {};

TEST_P(ProbeTrackImport, probe_shows_the_load)
{
    const ProbeRow& row = GetParam();
    const std::vector<QJsonObject> dumps = runProbe(row.args);
    // Has to end the test here on a mismatch: runProbe may return an empty vector, and the lines
    // below index into it.
    ASSERT_EQ(dumps.size(), row.dumps);
    EXPECT_EQ(text(dumps[0], "caption"), QStringLiteral("Visualizar ficheros GPX"));
    row.check(dumps);
}

// The row's name replaces the default index, giving for example
// Probe/ProbeTrackImport.probe_shows_the_load/cancel_after_a_load_resets_the_views, which a test
// filter can pick.
INSTANTIATE_TEST_SUITE_P(Probe, ProbeTrackImport, ::testing::ValuesIn(kProbeRows),
    [](const ::testing::TestParamInfo<ProbeRow>& info) { return std::string(info.param.name); });

} // namespace
