// The string grid driven as a user drives it: the mouse wheel scrolls its rows, keys move the
// selection, a double click edits a cell. Input goes to the window's native widget, the path a
// windowing system's events take. The grid stands on a plain window with a small sheet.
#include "tools/harness/FixtureText.h"
#include "toolkit/app/Form.h"
#include "toolkit/app/Registration.h"
#include "toolkit/app/WindowHost.h"
#include "toolkit/grid/StringColumn.h"
#include "toolkit/grid/StringGrid.h"
#include "toolkit/styles/StyleBook.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <functional>

namespace {

// Just the parts the grid's input depends on: a header strip above a content area.
// The grid's look lives in GridInputTest.style beside this file.

constexpr int kRows = 100;

class GridInput : public ::testing::Test {
public:
    void SetUp() override
    {
        tk::registerToolkitClasses();
        auto* book = new tk::TStyleBook(&form);
        book->setStyleText(tk::test::fixtureText(QStringLiteral(TESTS_DIR "/grid/GridInputTest.style")));
        form.setStyleBook(book);
        form.setClientSize(360, 260);
        grid = new tk::TStringGrid(&form);
        grid->setParent(&form);
        grid->setBounds(20, 10, 320, 234);
        for (int i = 0; i < 3; ++i) {
            auto* column = new tk::TStringColumn();
            column->setHeader(QStringLiteral("c%1").arg(i));
            column->setWidth(90);
            grid->addColumn(column);
        }
        grid->needStyle();
        ASSERT_NE(grid->styleResource(), nullptr);
        grid->setRowCount(kRows);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < 3; ++c)
                grid->setCell(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
        }
    }

    // The centre of a cell as shown now, in the window's client coordinates.
    [[nodiscard]] QPointF cellCentre(int col, int row) const
    {
        const tk::RectF content = grid->contentRect();
        const tk::PointF p = grid->localToAbsolute(
            {content.left + 90.0f * (static_cast<float>(col) + 0.5f) - grid->scrollX(),
             content.top + grid->rowHeight() * (static_cast<float>(row) + 0.5f) - grid->scrollY()});
        return {p.x, p.y};
    }
    void mouse(QEvent::Type type, QPointF p, Qt::MouseButtons buttons)
    {
        QWidget* widget = form.nativeHost();
        QMouseEvent event(type, p, widget->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
    void click(QPointF p)
    {
        mouse(QEvent::MouseButtonPress, p, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, p, Qt::NoButton);
    }
    // What the windowing system sends for a double click: press, release, double click, release.
    void doubleClick(QPointF p)
    {
        click(p);
        mouse(QEvent::MouseButtonDblClick, p, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, p, Qt::NoButton);
    }
    void wheel(QPointF p, int delta)
    {
        QWidget* widget = form.nativeHost();
        QWheelEvent event(p, widget->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(widget, &event);
    }
    void key(int key, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(form.nativeHost(), &event);
    }
    void type(const QString& text)
    {
        for (QChar c : text)
            key(c.unicode() >= u'a' && c.unicode() <= u'z' ? Qt::Key_A + (c.unicode() - u'a') : c.unicode(), QString(c));
    }

    tk::TForm form;
    tk::TStringGrid* grid = nullptr;
};

} // namespace

TEST_F(GridInput, the_wheel_moves_the_first_visible_row_three_rows_a_notch)
{
    const QPointF over = cellCentre(1, 2);
    wheel(over, -120);
    EXPECT_EQ(grid->topRow(), 3);
    wheel(over, -240);
    EXPECT_EQ(grid->topRow(), 9);
    // The row now at the top of the content area is the one the mouse finds there.
    int col = -1;
    int row = -1;
    ASSERT_TRUE(grid->cellAt({grid->contentRect().left + 5, grid->contentRect().top + 2}, col, row));
    EXPECT_EQ(row, 9);
    wheel(over, 120);
    EXPECT_EQ(grid->topRow(), 6);
    // Scrolling stops at both ends.
    wheel(over, 120 * 10);
    EXPECT_EQ(grid->topRow(), 0);
    EXPECT_EQ(grid->scrollY(), 0);
    wheel(over, -120 * 100);
    EXPECT_EQ(grid->scrollY(), kRows * grid->rowHeight() - grid->contentRect().height());
    // The wheel scrolls only: the selection stays where it was.
    EXPECT_EQ(grid->selectedRow(), -1);
}

struct KeyRow {
    const char* name;
    int start;
    int key;
    std::function<int(int page)> expected;
};

void PrintTo(const KeyRow& row, std::ostream* os) { *os << row.name; }

const KeyRow kKeys[] = {
    {"page_down_moves_a_page", 0, Qt::Key_PageDown, [](int page) { return page; }},
    {"page_down_stops_at_the_last_row", kRows - 3, Qt::Key_PageDown, [](int) { return kRows - 1; }},
    {"page_up_moves_a_page", 50, Qt::Key_PageUp, [](int page) { return 50 - page; }},
    {"page_up_stops_at_the_first_row", 2, Qt::Key_PageUp, [](int) { return 0; }},
    {"end_goes_to_the_last_row", 10, Qt::Key_End, [](int) { return kRows - 1; }},
    {"home_goes_to_the_first_row", 60, Qt::Key_Home, [](int) { return 0; }},
    {"down_at_the_last_row_stays", kRows - 1, Qt::Key_Down, [](int) { return kRows - 1; }},
    {"up_at_the_first_row_stays", 0, Qt::Key_Up, [](int) { return 0; }},
};

class GridKeys : public GridInput, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(GridKeys, move_the_selection_and_keep_it_in_view)
{
    const KeyRow& row = GetParam();
    click(cellCentre(0, 0)); // takes the focus, as a user's first click does
    ASSERT_EQ(form.focusedControl(), grid);
    grid->setSelectedRow(row.start);
    const int page = grid->visibleRowCount();
    ASSERT_GT(page, 2);
    key(row.key);
    const int expected = row.expected(page);
    EXPECT_EQ(grid->selectedRow(), expected);
    EXPECT_LE(grid->topRow(), expected);
    EXPECT_LT(expected, grid->topRow() + page);
    EXPECT_FALSE(grid->isEditing());
}

INSTANTIATE_TEST_SUITE_P(Grid, GridKeys, ::testing::ValuesIn(kKeys),
    [](const ::testing::TestParamInfo<KeyRow>& info) { return std::string(info.param.name); });

TEST_F(GridInput, a_click_selects_the_row_and_the_column_without_editing)
{
    click(cellCentre(2, 4));
    EXPECT_EQ(grid->selectedRow(), 4);
    EXPECT_EQ(grid->focusedColumn(), 2);
    EXPECT_FALSE(grid->isEditing());
    // Two single presses on different cells are no double click.
    click(cellCentre(1, 5));
    EXPECT_EQ(grid->selectedRow(), 5);
    EXPECT_FALSE(grid->isEditing());
}

struct EditRow {
    const char* name;
    std::function<void(GridInput&)> finish; // what the user does after the double click and typing
    const char* cell;                        // the text of the edited cell afterwards
};

void PrintTo(const EditRow& row, std::ostream* os) { *os << row.name; }

class GridEdit : public GridInput, public ::testing::WithParamInterface<EditRow> {};

const EditRow kEdits[] = {
    {"enter_puts_the_text_into_the_cell", [](GridInput& g) { g.key(Qt::Key_Return); }, "1:2xy"},
    {"escape_drops_the_text", [](GridInput& g) { g.key(Qt::Key_Escape); }, "1:2"},
    {"backspace_then_enter",
     [](GridInput& g) {
         for (int i = 0; i < 3; ++i)
             g.key(Qt::Key_Backspace);
         g.key(Qt::Key_Return);
     },
     "1:"},
    {"a_click_on_another_cell_keeps_the_text", [](GridInput& g) { g.click(g.cellCentre(0, 5)); }, "1:2xy"},
};

TEST_P(GridEdit, double_click_edits_the_cell)
{
    const EditRow& row = GetParam();
    doubleClick(cellCentre(1, 2));
    ASSERT_TRUE(grid->isEditing());
    EXPECT_EQ(grid->editText(), QStringLiteral("1:2"));
    type(QStringLiteral("xy"));
    EXPECT_EQ(grid->editText(), QStringLiteral("1:2xy"));
    // The cell keeps its text while the edit runs.
    EXPECT_EQ(grid->cell(1, 2), QStringLiteral("1:2"));
    row.finish(*this);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->cell(1, 2), QString::fromUtf8(row.cell));
    // No other cell changed.
    EXPECT_EQ(grid->cell(0, 2), QStringLiteral("0:2"));
    EXPECT_EQ(grid->cell(1, 3), QStringLiteral("1:3"));
}

INSTANTIATE_TEST_SUITE_P(Grid, GridEdit, ::testing::ValuesIn(kEdits),
    [](const ::testing::TestParamInfo<EditRow>& info) { return std::string(info.param.name); });

TEST_F(GridInput, typing_over_a_selected_cell_replaces_its_text)
{
    click(cellCentre(2, 7));
    type(QStringLiteral("q"));
    ASSERT_TRUE(grid->isEditing());
    key(Qt::Key_Enter);
    EXPECT_EQ(grid->cell(2, 7), QStringLiteral("q"));
}

TEST_F(GridInput, a_read_only_grid_starts_no_edit)
{
    grid->setReadOnly(true);
    doubleClick(cellCentre(1, 2));
    type(QStringLiteral("z"));
    key(Qt::Key_Return);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->cell(1, 2), QStringLiteral("1:2"));
    EXPECT_EQ(grid->selectedRow(), 2);
}
