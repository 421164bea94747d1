/*
 * Checks the multi-line memo from very large single-line texts down to single key presses, through
 * its text, rows, caret, scroll bar and painted pixels. MemoFixture places a word-wrapping memo,
 * counts its changes and gives it the focus, so keys sent to the window reach it. Lines are what
 * the text's line breaks separate, while rows are what is left after wrapping, and scrolling is
 * measured in rows. The last test loads a memo from a form definition instead.
 */
#include "tools/harness/EditTestWindow.h"
#include "tools/harness/MemoPathText.h"

#include "toolkit/controls/ScrollBar.h"
#include "toolkit/edits/Memo.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace tk::test {
namespace {

// Both the glyphs and the caret can add pixels of this colour, so a test that expects none has to
// take the focus away first.
constexpr QRgb kForeground = qRgb(0xEA, 0xEA, 0xEA);

// The path view of the main window: 153 x 251, word wrap on.
struct MemoFixture {
    // Tall enough for the memo, which ends at y 539, and for the strips to its right and below it
    // that the clipping test inspects.
    EditTestWindow w{400, 600};
    TMemo* memo = nullptr;
    ChangeCounter changes;

    MemoFixture()
    {
        memo = w.add<TMemo>(24, 288, 153, 251);
        memo->setWordWrap(true);
        memo->setOnChange(changes.handler());
        // Focus is given without a click, so the mouse does not place the caret.
        w.form().setFocusedControl(memo);
    }
    // Text pixels inside the memo's text area (the scroll bar excluded).
    [[nodiscard]] int textPixels()
    {
        // Renders the window anew on each call, so the count reflects the latest edit or scroll.
        return pixelsNear(w.render(), QRect(24, 288, 153 - 16, 251), kForeground);
    }
    // The bar is a part of the memo's style and is looked up by name. The million-point test
    // asserts that it exists; the others use the pointer directly.
    [[nodiscard]] TScrollBar* vbar() const { return memo->stylePart<TScrollBar>(u"vscrollbar"); }
};

// The path text has no line break, so more than 35 million characters form one line, and wrapping
// alone produces the rows. setText must keep the full length and leave the view at the top.
TEST(Memo, a_path_text_of_a_million_points_is_taken_and_its_first_page_painted)
{
    MemoFixture f;
    const QString path = memoPathText(1'000'000);
    ASSERT_GT(path.size(), 35'000'000);
    f.memo->setText(path);
    EXPECT_EQ(f.memo->lineCount(), 1);
    EXPECT_EQ(f.memo->text().size(), path.size());
    EXPECT_FALSE(f.memo->isEmpty());
    EXPECT_GT(f.memo->rowCount(), 500'000) << "the one line wraps into very many rows";
    EXPECT_EQ(f.memo->firstVisibleRow(), 0);
    EXPECT_GT(f.textPixels(), 200);
    ASSERT_NE(f.vbar(), nullptr);
    // The scroll bar works in float, so the 64-bit row count is converted before the comparison.
    // Its range is counted in rows, not pixels.
    EXPECT_FLOAT_EQ(f.vbar()->max(), float(f.memo->rowCount()));
}

TEST(Memo, the_middle_and_the_end_of_a_huge_line_are_shown_on_demand)
{
    MemoFixture f;
    f.memo->setText(memoPathText(1'000'000));
    const std::int64_t middle = f.memo->rowCount() / 2;
    f.memo->scrollToRow(middle);
    // The first visible row may differ from the requested one by up to two rows.
    EXPECT_NEAR(double(f.memo->firstVisibleRow()), double(middle), 2.0);
    EXPECT_GT(f.textPixels(), 200);
    // Moving the caret to the end must pull the view along: the first visible row passes the
    // middle and the scroll bar's value follows it.
    f.w.ctrl(Qt::Key_End);
    EXPECT_EQ(f.memo->caretPosition(), f.memo->text().size());
    EXPECT_GT(f.memo->firstVisibleRow(), middle);
    EXPECT_GT(f.textPixels(), 20);
    EXPECT_FLOAT_EQ(f.vbar()->value(), float(f.memo->firstVisibleRow()));
}

TEST(Memo, typing_into_a_huge_line_edits_it_in_place)
{
    MemoFixture f;
    const QString path = memoPathText(200'000);
    f.memo->setText(path);
    // The caret goes to the middle so that the edit has text on both sides. The size, the
    // character at that position and the full comparison after Backspace together show that
    // nothing around it moved or was lost.
    f.memo->setCaretPosition(path.size() / 2);
    f.w.type(QStringLiteral("Z"));
    EXPECT_EQ(f.memo->text().size(), path.size() + 1);
    EXPECT_EQ(f.memo->text().at(path.size() / 2), u'Z');
    f.w.key(Qt::Key_Backspace);
    EXPECT_EQ(f.memo->text(), path);
    // The insertion and the deletion count one each, while setText counts nothing. Unlike the
    // single-line edit, the memo raises its change on each edit and does not wait for a
    // confirmation.
    EXPECT_EQ(f.changes.count, 2);
}

TEST(Memo, word_wrap_breaks_a_long_line_into_rows_and_without_it_the_line_is_one_row)
{
    MemoFixture f;
    const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog ").repeated(20);
    f.memo->setText(words + QStringLiteral("\nsecond line"));
    EXPECT_EQ(f.memo->lineCount(), 2);
    EXPECT_GT(f.memo->rowCount(), 20) << "a 900-character line in 135 pixels takes many rows";
    // Without wrapping, rows and lines are the same, so the count drops to the two lines of the
    // text.
    f.memo->setWordWrap(false);
    EXPECT_EQ(f.memo->rowCount(), 2);
    EXPECT_GT(f.textPixels(), 50);
}

// One key event: the key code, the characters it types, which are empty for keys that only move or
// delete, and the modifiers, none by default.
struct KeyPress {
    int key;
    QString text;
    Qt::KeyboardModifiers modifiers = {};
};

// Caret positions count UTF-16 units from the start of the whole text, and a line break takes up
// one position. In "ab\ncd", position 3 is just before the c.
struct EditCase {
    const char* name;
    const char* start;
    int caret;
    std::vector<KeyPress> keys;
    const char* result;
    int caretAfter;
};

class MemoKeys : public ::testing::TestWithParam<EditCase> {};

TEST_P(MemoKeys, keys_edit_the_text)
{
    const EditCase& c = GetParam();
    MemoFixture f;
    f.memo->setText(QString::fromUtf8(c.start));
    f.memo->setCaretPosition(c.caret);
    // The keys go through the window and not straight to the memo. The Tab row depends on this,
    // since the memo must leave that key alone.
    for (const KeyPress& k : c.keys)
        f.w.key(k.key, k.text, k.modifiers);
    EXPECT_EQ(f.memo->text(), QString::fromUtf8(c.result));
    EXPECT_EQ(f.memo->caretPosition(), c.caretAfter);
}

// Backspace at 3 in "ab\ncd" removes the break at index 2 and leaves the caret there. Down from
// column 1 of "abcd\nefgh" lands at 5 + 1 = 6, so typing z ends at 7. The emoji takes two UTF-16
// units, so one Backspace at 3 must remove both and end at 1; removing a single unit would leave
// half a character.
INSTANTIATE_TEST_SUITE_P(
    Memo, MemoKeys,
    ::testing::Values(
        EditCase{"typing_inserts_at_the_caret", "ac", 1, {{Qt::Key_B, "b"}}, "abc", 2},
        EditCase{"backspace_removes_the_character_before", "abc", 2, {{Qt::Key_Backspace, ""}}, "ac", 1},
        EditCase{"backspace_at_a_line_start_joins_the_lines", "ab\ncd", 3, {{Qt::Key_Backspace, ""}}, "abcd", 2},
        EditCase{"delete_removes_the_character_after", "abc", 0, {{Qt::Key_Delete, ""}}, "bc", 0},
        EditCase{"enter_breaks_the_line", "abcd", 2, {{Qt::Key_Return, ""}}, "ab\ncd", 3},
        EditCase{"home_and_end_go_to_the_row_ends", "abcd", 2, {{Qt::Key_Home, ""}, {Qt::Key_X, "x"}, {Qt::Key_End, ""}, {Qt::Key_Y, "y"}},
                 "xabcdy", 6},
        EditCase{"down_keeps_the_column", "abcd\nefgh", 1, {{Qt::Key_Down, ""}, {Qt::Key_Z, "z"}}, "abcd\nezfgh", 7},
        EditCase{"up_on_the_first_row_goes_to_the_start", "abcd", 3, {{Qt::Key_Up, ""}, {Qt::Key_Z, "z"}}, "zabcd", 1},
        EditCase{"left_and_right_move_by_characters", "abcd", 2, {{Qt::Key_Left, ""}, {Qt::Key_Left, ""}, {Qt::Key_Right, ""}, {Qt::Key_Z, "z"}},
                 "azbcd", 2},
        EditCase{"shift_right_selects_and_typing_replaces", "abcd", 0,
                 {{Qt::Key_Right, "", Qt::ShiftModifier}, {Qt::Key_Right, "", Qt::ShiftModifier}, {Qt::Key_Z, "z"}}, "zcd", 1},
        EditCase{"shift_home_selects_to_the_row_start_and_backspace_removes_it", "abcd", 3,
                 {{Qt::Key_Home, "", Qt::ShiftModifier}, {Qt::Key_Backspace, ""}}, "d", 0},
        EditCase{"a_surrogate_pair_goes_as_one", "a\xF0\x9F\x98\x80", 3, {{Qt::Key_Backspace, ""}}, "a", 1},
        EditCase{"tab_is_left_to_the_window", "ab", 1, {{Qt::Key_Tab, "\t"}}, "ab", 1}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(Memo, shift_arrows_select_and_ctrl_c_copies_the_selection)
{
    MemoFixture f;
    f.memo->setText(QStringLiteral("hello world"));
    // Position 6 is just before the w, and five shifted Rights cover "world".
    f.memo->setCaretPosition(6);
    for (int i = 0; i < 5; ++i)
        f.w.key(Qt::Key_Right, {}, Qt::ShiftModifier);
    EXPECT_EQ(f.memo->selectedText(), QStringLiteral("world"));
    f.w.ctrl(Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("world"));
    f.w.ctrl(Qt::Key_X);
    EXPECT_EQ(f.memo->text(), QStringLiteral("hello "));
    f.w.key(Qt::Key_Home);
    f.w.ctrl(Qt::Key_V);
    EXPECT_EQ(f.memo->text(), QStringLiteral("worldhello "));
    // The cut and the paste are the two changes; copying, moving and selecting raise none.
    EXPECT_EQ(f.changes.count, 2);
}

TEST(Memo, ctrl_a_selects_everything_and_a_selection_is_painted)
{
    MemoFixture f;
    f.memo->setText(QStringLiteral("one\ntwo"));
    // Taken with the memo already focused, so the orange pixels in the second picture come from
    // the selection and not from a change of focus.
    const QImage before = f.w.render();
    f.w.ctrl(Qt::Key_A);
    EXPECT_EQ(f.memo->selectedText(), QStringLiteral("one\ntwo"));
    const QImage after = f.w.render();
    // The selection's orange, half transparent over the dark field.
    const QRgb selected = qRgb(0x8C, 0x61, 0x2E);
    EXPECT_EQ(pixelsNear(before, QRect(24, 288, 100, 40), selected, 25), 0);
    EXPECT_GT(pixelsNear(after, QRect(24, 288, 100, 40), selected, 25), 30);
}

TEST(Memo, dragging_the_mouse_selects_text)
{
    MemoFixture f;
    f.memo->setText(QStringLiteral("abcdefghij"));
    // y 295 is seven pixels below the memo's top edge, in the first row. The drag runs from before
    // the first letter to beyond the tenth, so the whole text is selected.
    f.w.form().mousePressed(QPointF(24 + 2, 295), Qt::LeftButton, {});
    f.w.form().mouseMoved(QPointF(24 + 120, 295), {});
    f.w.form().mouseReleased(QPointF(24 + 120, 295), Qt::LeftButton, {});
    EXPECT_EQ(f.memo->selectedText(), QStringLiteral("abcdefghij"));
    EXPECT_TRUE(f.memo->isFocused());
}

TEST(Memo, read_only_text_is_not_edited_but_can_be_copied)
{
    MemoFixture f;
    f.memo->setText(QStringLiteral("fixed"));
    f.memo->setReadOnly(true);
    f.w.type(QStringLiteral("x"));
    f.w.key(Qt::Key_Backspace);
    f.w.ctrl(Qt::Key_A);
    // On a read-only memo, Ctrl+X still copies the selection but removes nothing, which is why the
    // clipboard holds "fixed" while the text and the change count stay as they were.
    f.w.ctrl(Qt::Key_X);
    EXPECT_EQ(f.memo->text(), QStringLiteral("fixed"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("fixed"));
    EXPECT_EQ(f.changes.count, 0);
}

TEST(Memo, the_wheel_scrolls_three_rows_a_notch_and_stops_at_the_ends)
{
    MemoFixture f;
    QStringList lines;
    for (int i = 0; i < 100; ++i)
        lines << QStringLiteral("line %1").arg(i);
    f.memo->setLines(lines);
    EXPECT_EQ(f.memo->lineCount(), 100);
    const QPointF inside(24 + 50, 288 + 100);
    // A wheel delta of 120 is one notch, and negative values scroll down. One notch gives row 3;
    // two notches back would give row -3 and stop at 0. Fifty notches ask for row 150 and stop
    // where the last page is still full.
    f.w.form().mouseWheeled(inside, -120, {});
    EXPECT_EQ(f.memo->firstVisibleRow(), 3);
    EXPECT_FLOAT_EQ(f.vbar()->value(), 3.0f);
    f.w.form().mouseWheeled(inside, 240, {});
    EXPECT_EQ(f.memo->firstVisibleRow(), 0);
    for (int i = 0; i < 50; ++i)
        f.w.form().mouseWheeled(inside, -120, {});
    EXPECT_EQ(f.memo->firstVisibleRow(), 100 - f.memo->visibleRowCount()) << "the last page stays full";
}

TEST(Memo, page_down_moves_a_page_and_the_scroll_bar_moves_the_text)
{
    MemoFixture f;
    QStringList lines;
    for (int i = 0; i < 100; ++i)
        lines << QStringLiteral("line %1").arg(i);
    f.memo->setLines(lines);
    const int page = f.memo->visibleRowCount();
    f.w.key(Qt::Key_PageDown);
    // A page step moves by one row less than the page, so the last row seen before becomes the
    // first row now. With 15 visible rows, for example, the view would start at row 14.
    EXPECT_EQ(f.memo->firstVisibleRow(), page - 1);
    EXPECT_EQ(f.memo->lineCount(), 100);
    f.vbar()->setValue(40);
    EXPECT_EQ(f.memo->firstVisibleRow(), 40);
    // The caret stayed on row page - 1, above the page now shown; moving it brings it back.
    f.w.key(Qt::Key_Down);
    // The caret moves from row page - 1 to row page, and the view scrolls up just far enough to
    // show it as the first row.
    EXPECT_EQ(f.memo->firstVisibleRow(), page);
}

TEST(Memo, text_is_painted_in_the_foreground_colour_and_clipped_to_the_content)
{
    MemoFixture f;
    f.w.form().setFocusedControl(nullptr);
    EXPECT_EQ(f.textPixels(), 0) << "an empty memo without the focus shows no caret";
    // There is no space to wrap at, so the rows have to break inside the run of letters. A line
    // that was left whole would run past the right edge, into the first strip checked below.
    f.memo->setText(QStringLiteral("W").repeated(400));
    EXPECT_GT(f.textPixels(), 100);
    const QImage picture = f.w.render();
    // The window around the memo is white; text that ran over would show as grey there.
    EXPECT_EQ(pixelsNear(picture, QRect(24 + 153, 288, 40, 251), qRgb(0x90, 0x90, 0x90), 100), 0) << "nothing right of the memo";
    EXPECT_EQ(pixelsNear(picture, QRect(24, 288 + 251, 153, 30), qRgb(0x90, 0x90, 0x90), 100), 0) << "nothing below the memo";
}

TEST(Memo, lines_in_a_definition_fill_the_memo)
{
    EditTestWindow w;
    w.load(QStringLiteral("object Form1: TForm\n"
                          "  object mmData: TMemo\n"
                          "    Position.Point = '(24,288)'\n"
                          "    Width = 153\n"
                          "    Height = 249\n"
                          "    Opacity = 0.699999988079071100\n"
                          "    WordWrap = True\n"
                          "    Font.Size = 12.000000000000000000\n"
                          "    Lines.Strings = (\n"
                          "      'first'\n"
                          "      'second')\n"
                          "  end\n"
                          "end\n"));
    auto* memo = dynamic_cast<TMemo*>(w.form().findComponent(u"mmData"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->wordWrap());
    // The stored strings are joined by line breaks with none after the last, so two strings give
    // two lines and no empty third one.
    EXPECT_EQ(memo->text(), QStringLiteral("first\nsecond"));
    EXPECT_EQ(memo->lines(), (QStringList{"first", "second"}));
    EXPECT_FLOAT_EQ(memo->font().size, 12.0f);
    memo->clear();
    EXPECT_TRUE(memo->isEmpty());
}

} // namespace
} // namespace tk::test
