/*
 * Runs one table of selection and key cases against an edit and a memo that both hold "hello", to
 * pin the points where the two behave differently. Each row sets the clipboard, selects a range,
 * optionally sends one key straight to the chosen control, and then compares text, clipboard and
 * selection. The rows mostly come in pairs with the same input and different expected results, so
 * a change to shared code that alters one control shows up here.
 */
#include "tools/harness/EditTestWindow.h"

#include "toolkit/edits/Edit.h"
#include "toolkit/edits/Memo.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace tk::test {
namespace {

// The edit and the memo share their caret, selection and clipboard code; these rows pin where
// each keeps its own rule: the Insert-key shortcuts, an empty clipboard, a negative selection start.
enum class Field { Edit, Memo };

// A key of 0 means that no key is sent and the row checks the selection alone. selectFrom may be
// negative.
struct RuleCase {
    const char* name;
    Field field;
    int selectFrom;
    int selectLength;
    const char* clipboard;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;           // the text afterwards
    const char* clipboardAfter; // the clipboard afterwards
    const char* selected;       // the selection afterwards
};

class EditingRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(EditingRules, each_field_keeps_its_own_rule)
{
    const RuleCase& c = GetParam();
    EditTestWindow w;
    TEdit* edit = w.add<TEdit>(10, 10, 150, 22);
    TMemo* memo = w.add<TMemo>(10, 50, 150, 80);
    edit->setText(QStringLiteral("hello"));
    memo->setText(QStringLiteral("hello"));
    // The clipboard outlives a single row, so each row sets it first. "x" serves as a marker:
    // finding it again afterwards proves that the key copied nothing.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    QString text;
    QString selected;
    if (c.field == Field::Edit) {
        edit->select(c.selectFrom, c.selectLength);
        // keyDown is called on the control itself, so neither field needs the focus and the window
        // has no chance to handle the key first.
        if (c.key != 0)
            edit->keyDown(c.key, QString(), c.modifiers);
        text = edit->text();
        selected = edit->selectedText();
    } else {
        memo->select(c.selectFrom, c.selectLength);
        if (c.key != 0)
            memo->keyDown(c.key, QString(), c.modifiers);
        text = memo->text();
        selected = memo->selectedText();
    }
    EXPECT_EQ(text, QString::fromUtf8(c.text));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.clipboardAfter));
    EXPECT_EQ(selected, QString::fromUtf8(c.selected));
}

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// Selecting 3 characters from 1 in "hello" gives "ell", so removing them leaves "ho" and pasting
// "x" over them gives "hxo". For start -2 and length 5, the edit works out the end first, -2 + 5 =
// 3, and clamps the start to 0, which selects "hel". The memo clamps the start to 0 and then
// counts 5 from there, which selects "hello".
INSTANTIATE_TEST_SUITE_P(
    EditAndMemo, EditingRules,
    ::testing::Values(
        RuleCase{"memo_ctrl_insert_copies", Field::Memo, 1, 3, "x", Qt::Key_Insert, kCtrl, "hello", "ell", "ell"},
        RuleCase{"edit_ctrl_insert_copies_nothing", Field::Edit, 1, 3, "x", Qt::Key_Insert, kCtrl, "hello", "x", "ell"},
        RuleCase{"memo_shift_delete_cuts", Field::Memo, 1, 3, "x", Qt::Key_Delete, kShift, "ho", "ell", ""},
        RuleCase{"edit_shift_delete_only_deletes", Field::Edit, 1, 3, "x", Qt::Key_Delete, kShift, "ho", "x", ""},
        RuleCase{"memo_shift_insert_pastes", Field::Memo, 1, 3, "x", Qt::Key_Insert, kShift, "hxo", "x", ""},
        RuleCase{"edit_shift_insert_pastes_nothing", Field::Edit, 1, 3, "x", Qt::Key_Insert, kShift, "hello", "x", "ell"},
        RuleCase{"edit_empty_paste_removes_the_selection", Field::Edit, 1, 3, "", Qt::Key_V, kCtrl, "ho", "", ""},
        RuleCase{"memo_empty_paste_keeps_the_selection", Field::Memo, 1, 3, "", Qt::Key_V, kCtrl, "hello", "", "ell"},
        RuleCase{"edit_negative_start_clamps_both_ends_apart", Field::Edit, -2, 5, "x", 0, {}, "hello", "x", "hel"},
        RuleCase{"memo_negative_start_counts_from_the_clamped_start", Field::Memo, -2, 5, "x", 0, {}, "hello", "x", "hello"}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tk::test
