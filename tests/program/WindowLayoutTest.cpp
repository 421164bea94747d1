// The window's layout rules: minimum size, the grid, the memo, the exit button and the grid's
// columns, driven through the same size reports the windowing system sends.
#include "ProgramFixture.h"

#include "toolkit/app/WindowHost.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/edits/Memo.h"
#include "toolkit/grid/StringColumn.h"
#include "toolkit/grid/StringGrid.h"
#include "toolkit/shapes/Rectangle.h"
#include "tools/harness/WindowDriver.h"

namespace {

// A snapshot of plain numbers with no pointers into the window, so it can still be compared after
// the window it was read from has been torn down.
struct Layout {
    int outerWidth, outerHeight;
    float gridTop, gridHeight, gridWidth, memoHeight, exitTop;
};

Layout layoutOf(const TForm4& w)
{
    // Aggregate initialisation goes by position, so this order must match the fields of Layout.
    // Two swapped floats would still compile.
    return {w.width(), w.height(), w.StringGrid1->y(), w.StringGrid1->height(), w.StringGrid1->width(),
            w.mmData->height(), w.btnSalir->y()};
}

// The checks are non-fatal, so one run reports each value that differs. Sizes must match exactly;
// control positions may differ by float rounding.
void expectSameLayout(const Layout& a, const Layout& b)
{
    EXPECT_EQ(a.outerWidth, b.outerWidth);
    EXPECT_EQ(a.outerHeight, b.outerHeight);
    EXPECT_FLOAT_EQ(a.gridTop, b.gridTop);
    EXPECT_FLOAT_EQ(a.gridHeight, b.gridHeight);
    EXPECT_FLOAT_EQ(a.gridWidth, b.gridWidth);
    EXPECT_FLOAT_EQ(a.memoHeight, b.memoHeight);
    EXPECT_FLOAT_EQ(a.exitTop, b.exitTop);
}

} // namespace

TEST_F(ProgramTest, stored_size_gives_the_worked_layout)
{
    // 888 x 616 inside a 16 x 38 frame is an outer size of 904 x 654.
    EXPECT_EQ(window->clientWidth(), 888);
    EXPECT_EQ(window->clientHeight(), 616);
    const Layout l = layoutOf(*window);
    EXPECT_EQ(l.outerWidth, 904);
    EXPECT_EQ(l.outerHeight, 654);
    EXPECT_FLOAT_EQ(l.gridTop, 10);
    // The client height less 42: 616 - 42 = 574.
    EXPECT_FLOAT_EQ(l.gridHeight, 574);
    // The outer width less 215: 904 - 215 = 689.
    EXPECT_FLOAT_EQ(l.gridWidth, 689);
    // The client height less 365: 616 - 365 = 251.
    EXPECT_FLOAT_EQ(l.memoHeight, 251);
    // Measured from the outer height, unlike the grid and memo heights: 654 - 95 = 559.
    EXPECT_FLOAT_EQ(l.exitTop, 559);
    // Fatal, because the loop below indexes four columns.
    ASSERT_EQ(window->StringGrid1->columnCount(), 4);
    // The last column takes the grid's width less 410: 689 - 410 = 279.
    const float widths[] = {130, 130, 130, 279};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(window->StringGrid1->column(i)->width(), widths[i]) << "column " << i;
    EXPECT_FLOAT_EQ(window->StringGrid1->x(), 201);
    EXPECT_FLOAT_EQ(window->mmData->y(), 288);
    EXPECT_FLOAT_EQ(window->btnSalir->x(), 24);
}

TEST_F(ProgramTest, the_window_manager_is_given_the_minimum_outer_size_less_the_frame)
{
    EXPECT_EQ(window->minimumOuterSize(), QSize(750, 525));
    EXPECT_EQ(window->nativeHost()->minimumSize(), QSize(750 - kFrameWidth, 525 - kFrameHeight));
}

TEST_F(ProgramTest, at_start_grid_and_memo_are_hidden_and_data_boxes_disabled)
{
    EXPECT_FALSE(window->StringGrid1->isVisible());
    EXPECT_FALSE(window->mmData->isVisible());
    for (tk::TCheckBox* box : {window->chkVerDatos, window->chkVerData}) {
        EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(box->isChecked());
    }
    EXPECT_EQ(window->pointCount(), 0);
}

// Each dimension is raised to its minimum on its own: 900 x 400 ends at 900 x 525, keeping the
// width.
struct ResizeRow {
    const char* name;
    int width, height;       // what the user drags the frame to
    int endWidth, endHeight; // what the window ends at
};

// Rows print as their names in test output.
[[maybe_unused]] void PrintTo(const ResizeRow& row, std::ostream* os)
{
    *os << row.name;
}


class ResizeRules : public ProgramTest, public ::testing::WithParamInterface<ResizeRow> {};

TEST_P(ResizeRules, minimum_size_is_enforced_and_layout_follows)
{
    const ResizeRow& row = GetParam();
    driver::resizeWindow(*window, row.width, row.height);
    const Layout got = layoutOf(*window);
    EXPECT_EQ(got.outerWidth, row.endWidth);
    EXPECT_EQ(got.outerHeight, row.endHeight);

    // The same as a window opened at the final size.
    TearDown();
    // The fixture is rebuilt by hand to get a fresh window within one test. It has to be set up
    // again here because the framework runs TearDown once more at the end.
    SetUp();
    // The end size is never below the minimum, so this drag is not clamped. A clamped resize must
    // therefore leave the same layout as a direct one.
    driver::resizeWindow(*window, row.endWidth, row.endHeight);
    expectSameLayout(got, layoutOf(*window));
    // For an end size of 750 x 525 these four give grid width 535, exit top 430, grid height 445
    // and memo height 122.
    EXPECT_FLOAT_EQ(got.gridWidth, static_cast<float>(row.endWidth - 215));
    EXPECT_FLOAT_EQ(got.exitTop, static_cast<float>(row.endHeight - 95));
    EXPECT_FLOAT_EQ(got.gridHeight, static_cast<float>(row.endHeight - kFrameHeight - 42));
    EXPECT_FLOAT_EQ(got.memoHeight, static_cast<float>(row.endHeight - kFrameHeight - 365));
}

INSTANTIATE_TEST_SUITE_P(Window, ResizeRules,
    ::testing::Values(ResizeRow {"too_small_both_ways", 700, 500, 750, 525},
                      ResizeRow {"exactly_the_minimum", 750, 525, 750, 525},
                      ResizeRow {"just_above_the_minimum", 751, 526, 751, 526},
                      ResizeRow {"too_low_but_wide_enough", 900, 400, 900, 525},
                      ResizeRow {"too_narrow_but_high_enough", 600, 700, 750, 700},
                      ResizeRow {"maximised", 1920, 1080, 1920, 1080}),
    [](const ::testing::TestParamInfo<ResizeRow>& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, a_pure_move_changes_no_control)
{
    // Moves away from the stored 904 x 654 first, so a move that put the stored layout back would
    // be noticed.
    driver::resizeWindow(*window, 1000, 700);
    const Layout before = layoutOf(*window);
    driver::moveWindow(*window);
    expectSameLayout(before, layoutOf(*window));
}

TEST_F(ProgramTest, grid_stays_as_the_data_box_says_on_every_resize)
{
    driver::resizeWindow(*window, 1000, 700);
    EXPECT_FALSE(window->StringGrid1->isVisible());

    // No track is loaded here, so the box is still disabled and the test enables it itself.
    window->chkVerDatos->setEnabled(true);
    window->chkVerDatos->setChecked(true);
    EXPECT_TRUE(window->StringGrid1->isVisible());
    driver::resizeWindow(*window, 1200, 800);
    EXPECT_TRUE(window->StringGrid1->isVisible());
    // The grid is 1200 - 215 = 985 wide, which leaves 575 for the last column.
    EXPECT_FLOAT_EQ(window->StringGrid1->column(3)->width(), 1200 - 215 - 410);
    EXPECT_FLOAT_EQ(window->StringGrid1->column(1)->width(), 130);
}

TEST_F(ProgramTest, grid_layout_skips_missing_columns_and_still_sets_visibility)
{
    // Counts down on one window, so each pass after the first drops one more column, ending with
    // an empty grid.
    for (int columns = 4; columns >= 0; --columns) {
        SCOPED_TRACE(columns);
        tk::TStringGrid& grid = *window->StringGrid1;
        while (grid.columnCount() > columns) {
            // Drop the last column the way a binding does: remove all, put the others back.
            std::vector<std::pair<QString, float>> keep;
            // Headers and widths are copied before the columns are removed; the last column is
            // left out.
            for (int i = 0; i < grid.columnCount() - 1; ++i)
                keep.emplace_back(grid.column(i)->header(), grid.column(i)->width());
            grid.removeAllColumns();
            for (const auto& [header, width] : keep) {
                auto* c = new tk::TStringColumn(window.get());
                c->setHeader(header);
                c->setWidth(width);
                grid.addColumn(c);
            }
        }
        window->chkVerDatos->setEnabled(true);
        // Alternates from pass to pass: shown with 4, 2 and 0 columns, hidden with 3 and 1. The
        // resize must respect this even when no columns are left.
        window->chkVerDatos->setChecked(columns % 2 == 0);
        // The width differs on each pass, 954 down to 950, so each call is a real change of size.
        driver::resizeWindow(*window, 950 + columns, 600);
        EXPECT_EQ(grid.isVisible(), columns % 2 == 0);
        for (int i = 0; i < std::min(columns, 3); ++i) {
            EXPECT_FLOAT_EQ(grid.column(i)->width(), 130);
        }
        // Only the fourth column stretches: at 954 wide the grid is 739 and the column 329.
        if (columns == 4) {
            EXPECT_FLOAT_EQ(grid.column(3)->width(), grid.width() - 410);
        }
    }
}

TEST_F(ProgramTest, salir_closes_the_window_and_ends_the_run)
{
    // The flag sits in the application singleton and outlives the window. Clearing it first keeps
    // an earlier termination from passing this test; clearing it afterwards keeps this one from
    // reaching later tests.
    tk::TApplication::instance().clearTermination();
    driver::click(*window, *window->btnSalir);
    EXPECT_TRUE(tk::TApplication::instance().isTerminated());
    tk::TApplication::instance().clearTermination();
}
