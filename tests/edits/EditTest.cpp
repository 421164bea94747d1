/*
 * Drives single-line edit fields inside an off-screen style test window and checks text, caret,
 * focus, clipboard and painted pixels. Most tests build EditFixture, whose constructor leaves the
 * field focused, then send keys or mouse input through the window and read the field back. Two
 * counters keep apart the edits made while typing and the changes confirmed by Return or by losing
 * the focus. The last test instead loads a form definition and looks its controls up by name.
 */
#include "tools/harness/EditTestWindow.h"

#include "toolkit/edits/ClearingEdit.h"
#include "toolkit/edits/Edit.h"
#include "toolkit/edits/NumberBox.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace tk::test {
namespace {

// Holds two edits that do not overlap, at y 10 to 32 and y 50 to 72, so a click on the second
// takes the focus from the first. The pointers come from the window's add call, and the fixture
// deletes nothing itself.
struct EditFixture {
    EditTestWindow w;
    TEdit* edit = nullptr;
    TControl* other = nullptr;
    ChangeCounter changes;
    ChangeCounter tracking;

    EditFixture()
    {
        edit = w.add<TEdit>(10, 10, 150, 22);
        other = w.add<TEdit>(10, 50, 150, 22);
        edit->setOnChange(changes.handler());
        edit->setOnChangeTracking(tracking.handler());
        // Keys sent to the window need a focused control, so without this click the typing tests
        // would have no target. The handlers are already attached, yet the tests expect the click
        // itself to count as neither a change nor a tracked edit.
        w.click(EditTestWindow::centreOf(*edit));
    }
};

struct FieldCase {
    const char* name;
    const char* filter;
    bool readOnly;
    const char* start;
    const char* typed;
    const char* result;
};

class EditTyping : public ::testing::TestWithParam<FieldCase> {};

TEST_P(EditTyping, typed_characters_reach_the_text)
{
    const FieldCase& c = GetParam();
    EditFixture f;
    // The start text goes in before the filter and the read-only flag, so neither is in force
    // while the field is being set up. The caret must end up behind it: "ab" followed by typed
    // "cd" has to give "abcd".
    f.edit->setText(QString::fromUtf8(c.start));
    f.edit->setFilterChar(QString::fromUtf8(c.filter));
    f.edit->setReadOnly(c.readOnly);
    f.w.type(QString::fromUtf8(c.typed));
    EXPECT_EQ(f.edit->text(), QString::fromUtf8(c.result));
}

// Filtering works character by character and does not reject the whole input: with the digits as
// filter, "a1b2,3" loses a, b and the comma and leaves "123". An empty filter string lets
// everything in.
INSTANTIATE_TEST_SUITE_P(
    Edit, EditTyping,
    ::testing::Values(FieldCase{"without_a_filter_every_character_gets_in", "", false, "", "a1,b", "a1,b"},
                      FieldCase{"the_filter_keeps_only_its_characters", "0123456789", false, "", "a1b2,3", "123"},
                      FieldCase{"typing_goes_after_the_text_at_the_caret", "", false, "ab", "cd", "abcd"},
                      FieldCase{"a_read_only_field_takes_nothing", "", true, "ab", "cd", "ab"}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// The text goes "abcdef", "bcdef" after Delete at 0, then "cdef" after Right and Backspace. Two
// shifted Lefts from the end select "ef", and Z replaces both letters, leaving the caret at 3.
// Those are three tracked edits, so the setText at the start must not be tracked.
TEST(Edit, keys_move_the_caret_and_delete_around_it)
{
    EditFixture f;
    f.edit->setText(QStringLiteral("abcdef"));
    f.w.key(Qt::Key_Home);
    f.w.key(Qt::Key_Delete);
    f.w.key(Qt::Key_Right);
    f.w.key(Qt::Key_Backspace);
    EXPECT_EQ(f.edit->text(), QStringLiteral("cdef"));
    f.w.key(Qt::Key_End);
    f.w.key(Qt::Key_Left, {}, Qt::ShiftModifier);
    f.w.key(Qt::Key_Left, {}, Qt::ShiftModifier);
    EXPECT_EQ(f.edit->selectedText(), QStringLiteral("ef"));
    f.w.type(QStringLiteral("Z"));
    EXPECT_EQ(f.edit->text(), QStringLiteral("cdZ"));
    EXPECT_EQ(f.edit->caretPosition(), 3);
    EXPECT_EQ(f.tracking.count, 3) << "every edit is tracked";
    EXPECT_EQ(f.changes.count, 0) << "nothing is confirmed yet";
}

TEST(Edit, change_is_raised_when_a_changed_text_is_confirmed)
{
    EditFixture f;
    f.w.type(QStringLiteral("ab"));
    f.w.key(Qt::Key_Return);
    EXPECT_EQ(f.changes.count, 1);
    f.w.key(Qt::Key_Return);
    EXPECT_EQ(f.changes.count, 1) << "the same text again raises nothing";
    // The text is now "abc" against the confirmed "ab", so moving the focus to the other field has
    // something new to confirm.
    f.w.type(QStringLiteral("c"));
    f.w.click(EditTestWindow::centreOf(*f.other));
    EXPECT_EQ(f.changes.count, 2) << "leaving the field confirms";
    EXPECT_TRUE(f.other->isFocused());
}

TEST(Edit, the_validation_hook_may_change_the_text_before_it_is_taken)
{
    EditFixture f;
    // The hook receives the text by reference and runs before the field stores it, so what it
    // writes back is what text() returns. Rewriting "abc" to "ABC" must still raise one change,
    // not two.
    f.edit->setOnValidate([](TComponent*, QString& text) { text = text.toUpper(); });
    f.w.type(QStringLiteral("abc"));
    f.w.key(Qt::Key_Return);
    EXPECT_EQ(f.edit->text(), QStringLiteral("ABC"));
    EXPECT_EQ(f.changes.count, 1);
}

// Return keeps the focus by default; the first half pins that, so the second half shows the effect
// of the setting alone.
TEST(Edit, enter_takes_the_focus_away_when_told_to)
{
    EditFixture f;
    f.w.key(Qt::Key_Return);
    EXPECT_TRUE(f.edit->isFocused());
    f.edit->setKillFocusByReturn(true);
    f.w.key(Qt::Key_Return);
    EXPECT_FALSE(f.edit->isFocused());
}

TEST(Edit, the_clipboard_keys_copy_cut_and_paste_through_the_filter)
{
    EditFixture f;
    f.edit->setText(QStringLiteral("12ab"));
    f.w.ctrl(Qt::Key_A);
    f.w.ctrl(Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12ab"));
    f.w.ctrl(Qt::Key_X);
    EXPECT_EQ(f.edit->text(), QString());
    // Set after the cut, because the letters had to be in the field to reach the clipboard. The
    // clipboard still holds "12ab", and pasting it must drop the letters just as typing does.
    f.edit->setFilterChar(QStringLiteral("0123456789"));
    f.w.ctrl(Qt::Key_V);
    EXPECT_EQ(f.edit->text(), QStringLiteral("12"));
}

TEST(Edit, a_click_places_the_caret_and_a_drag_selects)
{
    EditFixture f;
    f.edit->setText(QStringLiteral("abcdefgh"));
    // The field starts at x 10, so x 13 is close to its left edge and the caret goes before the
    // first letter. The drag below ends at x 158, two pixels inside the right edge and past the
    // last letter, which selects all eight.
    f.w.click(QPointF(10 + 3, 21));
    EXPECT_EQ(f.edit->caretPosition(), 0);
    f.w.form().mousePressed(QPointF(10 + 3, 21), Qt::LeftButton, {});
    f.w.form().mouseMoved(QPointF(10 + 148, 21), {});
    f.w.form().mouseReleased(QPointF(10 + 148, 21), Qt::LeftButton, {});
    EXPECT_EQ(f.edit->selectedText(), QStringLiteral("abcdefgh"));
}

TEST(Edit, text_is_painted_in_the_foreground_colour_inside_the_content)
{
    EditFixture f;
    // An unfocused field paints no caret, which could otherwise upset the zero count expected of
    // the empty field.
    f.w.form().setFocusedControl(nullptr);
    const QRect field(10, 10, 150, 22);
    EXPECT_EQ(pixelsNear(f.w.render(), field, qRgb(0xEA, 0xEA, 0xEA), 60), 0);
    f.edit->setText(QStringLiteral("HHHH"));
    EXPECT_GT(pixelsNear(f.w.render(), field, qRgb(0xEA, 0xEA, 0xEA), 60), 10);
}

TEST(Edit, the_other_kinds_are_created_by_name_with_their_settings)
{
    EditTestWindow w;
    w.load(QStringLiteral("object Form1: TForm\n"
                          "  object Edit1: TEdit\n"
                          "    Text = 'abc'\n"
                          "    FilterChar = '0123456789'\n"
                          "    KillFocusByReturn = True\n"
                          "    ReadOnly = True\n"
                          "  end\n"
                          "  object Clear1: TClearingEdit\n"
                          "    Text = 'x'\n"
                          "  end\n"
                          "  object Number1: TNumberBox\n"
                          "    Max = 5.000000000000000000\n"
                          "    Value = 4.000000000000000000\n"
                          "  end\n"
                          "end\n"));
    // The cast gives null for a missing name as well as for a wrong class, so the assertion stops
    // the test before the pointer is used. The text "abc" must survive although the digit filter
    // loaded after it would not let those letters be typed.
    auto* edit = dynamic_cast<TEdit*>(w.form().findComponent(u"Edit1"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    EXPECT_EQ(edit->filterChar(), QStringLiteral("0123456789"));
    EXPECT_TRUE(edit->killFocusByReturn());
    EXPECT_TRUE(edit->isReadOnly());
    auto* clear = dynamic_cast<TClearingEdit*>(w.form().findComponent(u"Clear1"));
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->text(), QStringLiteral("x"));
    auto* number = dynamic_cast<TNumberBox*>(w.form().findComponent(u"Number1"));
    ASSERT_NE(number, nullptr);
    EXPECT_DOUBLE_EQ(number->value(), 4);
    // Focus is set directly, without a click. From 4, the first Up reaches 5 and the second is
    // held there by Max.
    w.form().setFocusedControl(number);
    w.key(Qt::Key_Up);
    w.key(Qt::Key_Up);
    EXPECT_DOUBLE_EQ(number->value(), 5) << "Up steps and stops at Max";
}

} // namespace
} // namespace tk::test
