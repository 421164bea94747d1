// The point grid in the real window: which columns it has after each kind of load, what its
// rows and cells show, and what selecting a row does. Every load goes through the real button
// and the real file dialog.
#include "ProgramFixture.h"

#include "toolkit/controls/Button.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/Label.h"
#include "toolkit/data/ClientDataSet.h"
#include "toolkit/edits/Memo.h"
#include "toolkit/grid/StringColumn.h"
#include "toolkit/grid/StringGrid.h"
#include "toolkit/rtl/ScopedDecimalSeparator.h"
#include "toolkit/shapes/Path.h"
#include "tools/harness/WindowDriver.h"

#include <QFile>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(FIXTURE_DIR "/views/") + QString::fromUtf8(name);
}

// The default comparison is exact for the widths too, so expected widths must come from the same
// arithmetic as the real ones.
struct Column {
    QString header;
    float width;
    bool operator==(const Column&) const = default;
};

std::vector<Column> columnsOf(const tk::TStringGrid& grid)
{
    std::vector<Column> out;
    for (int i = 0; i < grid.columnCount(); ++i)
        out.push_back({grid.column(i)->header(), grid.column(i)->width()});
    return out;
}

// Lets a failed comparison of two column lists print each header with its width.
void PrintTo(const Column& c, std::ostream* os)
{
    *os << '"' << c.header.toStdString() << "\" " << c.width;
}

// The columns the window definition's column list gives, after the window layout has run.
std::vector<Column> listColumnsLaidOut(const tk::TStringGrid& grid)
{
    // The last column takes the grid's width less 410, that is the three columns of 130 and a
    // further 20. In a grid 800 wide it gets 390.
    return {{QStringLiteral("Latitud"), 130},
            {QStringLiteral("Longitud"), 130},
            {QStringLiteral("Elevación"), 130},
            {QStringLiteral("Fecha/hora"), grid.width() - 410}};
}

// Without arguments this gives the columns as a load creates them, each 64 wide. After a layout
// the caller passes both the last column's width and 130 for the others.
std::vector<Column> fieldColumns(float lastWidth = 64, float width = 64)
{
    return {{QStringLiteral("lat"), width}, {QStringLiteral("lon"), width}, {QStringLiteral("ele"), width},
            {QStringLiteral("time"), lastWidth}};
}

// A GPX track of `points` points whose latitude texts are 41.0001, 41.0002, ...
QString writeTrack(const QTemporaryDir& dir, int points)
{
    const QString path = dir.filePath(QStringLiteral("track.gpx"));
    QFile file(path);
    // GoogleTest's fatal assertions need a void function, so a failure is reported to the caller
    // as an empty path.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("<?xml version=\"1.0\"?>\n<gpx><trk><trkseg>\n");
    // The numbers are padded to four digits because points 1 and 10 would otherwise both read
    // 41.1.
    for (int i = 1; i <= points; ++i)
        file.write(QStringLiteral("<trkpt lat=\"41.%1\" lon=\"-3.%2\"><ele>%3</ele></trkpt>\n")
                       .arg(i, 4, 10, QLatin1Char('0'))
                       .arg(i, 4, 10, QLatin1Char('0'))
                       .arg(600 + i)
                       .toUtf8());
    file.write("</trkseg></trk></gpx>\n");
    // The file object closes on return, which writes out its buffer before a caller loads the
    // path.
    return path;
}

} // namespace

class DataViewGrid : public ProgramTest {
protected:
    void load(const QString& path)
    {
        // The answer has to be set before the click, because the dialog opens and is answered
        // while the click is being handled.
        answerer->chooseFile(path);
        driver::click(*window, *window->Button4);
    }
    void cancelledLoad()
    {
        answerer->cancelNextDialog();
        driver::click(*window, *window->Button4);
    }
    void toggle(tk::TCheckBox& box) { driver::click(*window, box); }
    // The centre of a cell of the grid, in the window's client coordinates.
    QPointF cellCentre(int col, int row) const
    {
        const tk::TStringGrid& grid = *window->StringGrid1;
        const tk::RectF content = grid.contentRect();
        // Content that is scrolled to the right lies further left on screen, so the offset is
        // subtracted; the row position below does the same with scrollY.
        float left = content.left - grid.scrollX();
        for (int i = 0; i < col; ++i)
            left += grid.column(i)->width();
        // For cell (1, 2) with columns 64 wide and no scrolling, x is 64 + 32 = 96 from the
        // content's left edge and y is 2.5 row heights from its top.
        const tk::PointF local{left + grid.column(col)->width() / 2,
                               content.top + (static_cast<float>(row) + 0.5f) * grid.rowHeight() - grid.scrollY()};
        const tk::PointF p = grid.localToAbsolute(local);
        return {p.x, p.y};
    }
    tk::TStringGrid& grid() { return *window->StringGrid1; }
};

TEST_F(DataViewGrid, window_created_shows_the_list_columns_laid_out_and_no_rows)
{
    EXPECT_EQ(columnsOf(grid()), listColumnsLaidOut(grid()));
    EXPECT_EQ(grid().rowCount(), 0);
    EXPECT_FALSE(window->_ClientDataSet1->isOpen());
}

TEST_F(DataViewGrid, text_file_as_the_first_load_shows_the_list_headers_over_empty_rows)
{
    load(fixture("three_points.txt"));
    ASSERT_EQ(window->pointCount(), 3);
    // A text file gives points without opening the table, so the grid has a row for each point but
    // no values to put in them.
    EXPECT_FALSE(window->_ClientDataSet1->isOpen());
    toggle(*window->chkVerDatos);
    EXPECT_TRUE(grid().isVisible());
    EXPECT_EQ(columnsOf(grid()), listColumnsLaidOut(grid()));
    ASSERT_EQ(grid().rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(grid().cell(c, r), QString()) << "cell " << c << "," << r;
    }
}

// The lambdas in the table capture nothing, so they convert to this plain function pointer.
struct RelayoutRow {
    const char* name;
    bool checkedDuringLoad;
    void (*relayout)(TForm4&);
};

void PrintTo(const RelayoutRow& row, std::ostream* os) { *os << row.name; }

// Resizing the window and switching the grid on or off each have to bring about a new layout.
const RelayoutRow kRelayouts[] = {
    {"checked_then_resized", true, [](TForm4& w) { driver::resizeWindow(w, 1000, 700); }},
    {"checked_then_unchecked", true, [](TForm4& w) { driver::click(w, *w.chkVerDatos); }},
    {"unchecked_then_checked", false, [](TForm4& w) { driver::click(w, *w.chkVerDatos); }},
};

class FirstGpxLoad : public DataViewGrid, public ::testing::WithParamInterface<RelayoutRow> {};

TEST_P(FirstGpxLoad, shows_field_columns_64_wide_until_the_grid_is_laid_out_again)
{
    const RelayoutRow& row = GetParam();
    // "Ver Datos" can only be used once a load has got a file; a text file leaves the table
    // closed, so the GPX load after it is the first one that opens the table.
    load(fixture("three_points.txt"));
    if (row.checkedDuringLoad)
        toggle(*window->chkVerDatos);
    load(fixture("missing_children.gpx"));
    // The load itself leaves the grid's visibility to the check box.
    EXPECT_EQ(grid().isVisible(), row.checkedDuringLoad);
    // Opening the table replaces the list columns by one column per field, and these keep the
    // width of 64 even when the grid is already on screen.
    EXPECT_EQ(columnsOf(grid()), fieldColumns());
    EXPECT_EQ(grid().rowCount(), 4);

    row.relayout(*window);
    // The layout changes the widths alone; the headers stay the field names.
    EXPECT_EQ(columnsOf(grid()), fieldColumns(grid().width() - 410, 130));
    EXPECT_EQ(grid().isVisible(), window->chkVerDatos->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Window, FirstGpxLoad, ::testing::ValuesIn(kRelayouts),
    [](const ::testing::TestParamInfo<RelayoutRow>& info) { return std::string(info.param.name); });

struct CloseRow {
    const char* name;
    const char* file; // nullptr: the dialog is cancelled
    int rows;
};

void PrintTo(const CloseRow& row, std::ostream* os) { *os << row.name; }

// The row counts differ although all four cases end without columns: the text file brings its own
// 3 points, while a cancelled dialog and a missing file end with 1 row, the same number that
// one_point.gpx gives.
const CloseRow kCloses[] = {
    {"text_file_load", "three_points.txt", 3},
    {"cancelled_dialog", nullptr, 1},
    {"missing_file", "no_such_file.gpx", 1},
    {"gpx_file_without_track_points", "no_track_points.gpx", 0},
};

class TableClosed : public DataViewGrid, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(TableClosed, by_a_following_load_leaves_no_columns)
{
    const CloseRow& row = GetParam();
    // This load opens the table first; without it there would be no field columns for the next
    // load to remove.
    load(fixture("one_point.gpx"));
    toggle(*window->chkVerDatos);
    ASSERT_EQ(grid().columnCount(), 4);
    if (row.file)
        load(fixture(row.file));
    else
        cancelledLoad();
    EXPECT_FALSE(window->_ClientDataSet1->isOpen());
    EXPECT_EQ(grid().columnCount(), 0);
    EXPECT_EQ(grid().rowCount(), row.rows);
    // The window layout keeps running over a grid without columns.
    driver::resizeWindow(*window, 1100, 720);
    // The box is still checked from before, so the grid stays visible even with nothing to show.
    EXPECT_TRUE(grid().isVisible());
    toggle(*window->chkVerDatos);
    EXPECT_FALSE(grid().isVisible());
    EXPECT_EQ(grid().columnCount(), 0);
    EXPECT_TRUE(answerer->messages().isEmpty());

    // The next GPX load builds the field columns again.
    load(fixture("one_point.gpx"));
    // The columns are new, so they are back at 64 and not at the widths an earlier layout gave.
    EXPECT_EQ(columnsOf(grid()), fieldColumns());
    EXPECT_EQ(grid().cell(0, 0), QStringLiteral("41.5"));
}

INSTANTIATE_TEST_SUITE_P(Window, TableClosed, ::testing::ValuesIn(kCloses),
    [](const ::testing::TestParamInfo<CloseRow>& info) { return std::string(info.param.name); });

TEST_F(DataViewGrid, a_first_gpx_load_without_track_points_keeps_the_list_columns)
{
    load(fixture("no_track_points.gpx"));
    EXPECT_EQ(window->pointCount(), 0);
    EXPECT_FALSE(window->_ClientDataSet1->isOpen());
    // No table was open before this load, so the list columns stay. The same file loaded after a
    // GPX track leaves no columns, as TableClosed shows.
    EXPECT_EQ(columnsOf(grid()), listColumnsLaidOut(grid()));
    EXPECT_EQ(grid().rowCount(), 0);
}

TEST_F(DataViewGrid, a_long_track_lists_its_first_200_points_and_counts_them_all)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    load(writeTrack(dir, 250));
    EXPECT_EQ(window->lblNumPuntos->text(), QStringLiteral("250 puntos."));
    EXPECT_EQ(window->_ClientDataSet1->recordCount(), 250);
    // The limit of 200 applies to the grid's rows; the table keeps all 250 records.
    ASSERT_EQ(grid().rowCount(), 200);
    EXPECT_EQ(grid().cell(0, 0), QStringLiteral("41.0001"));
    EXPECT_EQ(grid().cell(1, 0), QStringLiteral("-3.0001"));
    EXPECT_EQ(grid().cell(2, 0), QStringLiteral("601"));
    // Row 199 is point 200. Its text 41.0200 was stored as a number, so the cell shows it without
    // the trailing zeros.
    EXPECT_EQ(grid().cell(0, 199), QStringLiteral("41.02"));
    EXPECT_EQ(grid().cell(2, 199), QStringLiteral("800"));
    EXPECT_EQ(grid().selectedRow(), 0);
    // Grid rows count from 0 and records from 1, so row 0 goes with record 1.
    EXPECT_EQ(window->_ClientDataSet1->recNo(), 1);

    // The memo reads the track shape, which has all the points.
    toggle(*window->chkVerData);
    const QStringList words = window->mmData->text().split(u' ', Qt::SkipEmptyParts);
    EXPECT_EQ(words.count(QStringLiteral("M")), 1);
    EXPECT_EQ(words.count(QStringLiteral("L")), 249);
    // Each point gives two words, a letter and a coordinate pair: one M and 249 L make 250 letters
    // beside 250 pairs.
    EXPECT_EQ(words.size(), 2 * 250);
    EXPECT_TRUE(window->mmData->text().endsWith(u' '));
}

struct SeparatorRow {
    const char* name;
    QChar separator;
    const char* lat;
    const char* lon;
    const char* ele;
};

void PrintTo(const SeparatorRow& row, std::ostream* os) { *os << row.name; }

const SeparatorRow kSeparators[] = {
    {"english", u'.', "41.5", "-3.25", "650.5"},
    {"spanish", u',', "41,5", "-3,25", "650,5"},
};

class CellNumbers : public DataViewGrid, public ::testing::WithParamInterface<SeparatorRow> {};

TEST_P(CellNumbers, use_the_users_separator_and_the_memo_always_a_point)
{
    const SeparatorRow& row = GetParam();
    // The separator is set before the load and put back when the test ends, so the other tests are
    // not affected.
    const tk::ScopedDecimalSeparator users(row.separator);
    load(fixture("one_point.gpx"));
    // The file writes its numbers with a point, so reading them with a comma set must not lead to
    // a conversion message.
    EXPECT_TRUE(answerer->messages().isEmpty());
    ASSERT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(grid().cell(0, 0), QString::fromUtf8(row.lat));
    EXPECT_EQ(grid().cell(1, 0), QString::fromUtf8(row.lon));
    EXPECT_EQ(grid().cell(2, 0), QString::fromUtf8(row.ele));
    EXPECT_EQ(grid().cell(3, 0), QStringLiteral("2024-03-02T09:15:00Z"));
    // The load puts the user's separator back when it is done.
    EXPECT_EQ(tk::FormatSettings::global().decimalSeparator(), row.separator);

    toggle(*window->chkVerData);
    EXPECT_TRUE(window->mmData->isVisible());
    // The pair is longitude, then latitude. A comma already divides the two, so a decimal comma
    // here would make the text ambiguous.
    EXPECT_EQ(window->mmData->text(), QStringLiteral("M -3.25,41.5 "));
}

INSTANTIATE_TEST_SUITE_P(Window, CellNumbers, ::testing::ValuesIn(kSeparators),
    [](const ::testing::TestParamInfo<SeparatorRow>& info) { return std::string(info.param.name); });

TEST_F(DataViewGrid, missing_ele_or_time_leave_their_cells_empty)
{
    // The expected texts contain a decimal point, so the separator is fixed and not left to the
    // machine's settings.
    const tk::ScopedDecimalSeparator english(u'.');
    load(fixture("missing_children.gpx"));
    ASSERT_EQ(grid().rowCount(), 4);
    // The table is indexed by row and then column, while cell() takes the column first.
    const char* const expected[4][4] = {
        {"40.25", "-3.5", "610", "2024-03-02T09:00:00Z"},
        {"40.5", "-3.75", "", "2024-03-02T09:00:05Z"},
        {"40.75", "-4", "612.5", ""},
        {"41", "-4.25", "", ""},
    };
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(grid().cell(c, r), QString::fromUtf8(expected[r][c])) << "cell " << c << "," << r;
    }
}

TEST_F(DataViewGrid, selecting_a_row_moves_the_current_record_only)
{
    load(fixture("missing_children.gpx"));
    toggle(*window->chkVerDatos);
    toggle(*window->chkVerData);
    // The memo and the track are kept from before the selection, to show afterwards that moving
    // through the records rewrote neither.
    const QString memo = window->mmData->text();
    const std::string track = window->Path1->dataText();
    ASSERT_FALSE(memo.isEmpty());
    ASSERT_EQ(window->_ClientDataSet1->recNo(), 1);

    // This is column 1 of the third row, hence selected row 2 and record 3.
    driver::clickAt(*window, cellCentre(1, 2));
    EXPECT_EQ(grid().selectedRow(), 2);
    EXPECT_EQ(window->_ClientDataSet1->recNo(), 3);

    driver::pressKey(*window, Qt::Key_Down);
    EXPECT_EQ(grid().selectedRow(), 3);
    EXPECT_EQ(window->_ClientDataSet1->recNo(), 4);

    // Two steps up from row 3 reach row 1, which is record 2.
    driver::pressKey(*window, Qt::Key_Up);
    driver::pressKey(*window, Qt::Key_Up);
    EXPECT_EQ(window->_ClientDataSet1->recNo(), 2);

    EXPECT_EQ(window->Path1->dataText(), track);
    EXPECT_EQ(window->mmData->text(), memo);
    EXPECT_TRUE(window->mmData->isVisible());
    EXPECT_EQ(window->_ClientDataSet1->recordCount(), 4);
}
