/*
 * Checks when a check box changes state, how often it reports that, and how the state reaches its
 * look. Input goes through the window, or the state is set directly; an EventCounter or the
 * window's calls() then tells how many times OnChange ran. The box mostly stands at (20,20) with
 * size 120 x 19, so that kInside hits it. Looks are taken by add() or by an explicit needStyle(),
 * and the order of that call and setChecked() matters to some tests.
 */
#include "ButtonAndBarTestWindow.h"

#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/RadioButton.h"
#include "toolkit/shapes/Shape.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tk::test {
namespace {

// In window coordinates, and inside a box that covers x 20 to 140 and y 20 to 39; a test that
// places its box elsewhere needs a point of its own.
constexpr QPointF kInside{40, 30};

// A check box that records the triggers it raises.
class RecordingCheckBox : public TCheckBox {
public:
    using TCheckBox::TCheckBox;
    // Notes the trigger and then hands it on, so that the base class still acts on it and the box
    // behaves as an ordinary one.
    void applyTriggers(QStringView trigger) override
    {
        raised.push_back(trigger.toString());
        TCheckBox::applyTriggers(trigger);
    }
    std::vector<QString> raised;
};

TEST(CheckBox, toggles_on_the_left_press_not_on_the_release)
{
    StyledTestWindow w;
    auto* box = w.add<TCheckBox>(20, 20, 120, 19);
    EventCounter changes;
    box->setOnChange(changes.handler());

    w.press(kInside);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(changes.count, 1);
    // State and count are checked on both sides of the release: a box that toggled on both would
    // end unchecked with two changes.
    w.release(kInside);
    EXPECT_TRUE(box->isChecked()) << "the release must not toggle back";
    EXPECT_EQ(changes.count, 1);

    // Sent to the form directly because the window's press() and release() always use the left
    // button.
    w.form().mousePressed(kInside, Qt::RightButton, {});
    w.form().mouseReleased(kInside, Qt::RightButton, {});
    EXPECT_TRUE(box->isChecked()) << "only the left button toggles";
    EXPECT_EQ(changes.count, 1);
}

TEST(CheckBox, space_and_enter_toggle_it_while_it_has_the_focus)
{
    StyledTestWindow w;
    auto* box = w.add<TCheckBox>(20, 20, 120, 19);
    EventCounter changes;
    box->setOnChange(changes.handler());

    w.key(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_FALSE(box->isChecked()) << "without the focus keys do nothing";

    w.form().setFocusedControl(box);
    w.key(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(box->isChecked());
    w.key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_FALSE(box->isChecked());
    w.key(Qt::Key_Enter, QStringLiteral("\r"));
    EXPECT_TRUE(box->isChecked());
    // The three keys take the box to checked, unchecked and checked again, one change apiece; the
    // Space sent before it had the focus adds none.
    EXPECT_EQ(changes.count, 3);
}

TEST(CheckBox, a_press_gives_it_the_focus)
{
    StyledTestWindow w;
    auto* box = w.add<TCheckBox>(20, 20, 120, 19);
    w.press(kInside);
    w.release(kInside);
    EXPECT_EQ(w.form().focusedControl(), box);
}

// An action on a fresh, unchecked box with the state and the number of OnChange calls it must
// leave behind. The action gets both the window and the box, so a case can use input, setters or a
// mix of them.
struct ChangeCase {
    const char* name;
    std::function<void(StyledTestWindow&, TCheckBox&)> act;
    bool checkedAfter;
    int changes;
};

class CheckBoxChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(CheckBoxChanges, fire_on_change_once_per_change_of_state)
{
    const ChangeCase& c = GetParam();
    StyledTestWindow w;
    auto* box = w.add<TCheckBox>(20, 20, 120, 19);
    EventCounter changes;
    box->setOnChange(changes.handler());
    // The handler is already bound here, so whatever the action changes is counted. Pressing twice
    // gives two changes and ends unchecked, while setting true twice gives one and ends checked.
    c.act(w, *box);
    EXPECT_EQ(box->isChecked(), c.checkedAfter);
    EXPECT_EQ(changes.count, c.changes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckBoxChanges,
    ::testing::Values(
        ChangeCase{"one_press", [](StyledTestWindow& w, TCheckBox&) { w.click(kInside); }, true, 1},
        ChangeCase{"press_again",
                   [](StyledTestWindow& w, TCheckBox&) {
                       w.click(kInside);
                       w.click(kInside);
                   },
                   false, 2},
        ChangeCase{"setting_the_same_value", [](StyledTestWindow&, TCheckBox& b) { b.setChecked(false); }, false, 0},
        ChangeCase{"setting_true_twice",
                   [](StyledTestWindow&, TCheckBox& b) {
                       b.setChecked(true);
                       b.setChecked(true);
                   },
                   true, 1},
        ChangeCase{"press_while_disabled",
                   [](StyledTestWindow& w, TCheckBox& b) {
                       b.setEnabled(false);
                       w.click(kInside);
                   },
                   false, 0}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(CheckBox, a_stored_checked_state_is_applied_while_loading_without_firing)
{
    StyledTestWindow w;
    w.load(QStringLiteral("object Form1: TForm\n"
                          "  object CheckBox1: TCheckBox\n"
                          "    Position.Point = '(24,80)'\n"
                          "    Width = 120\n"
                          "    Height = 19\n"
                          "    IsChecked = True\n"
                          "    OnChange = CheckBox1Change\n"
                          "    Text = 'Animaci\u00f3n'\n"
                          "  end\n"
                          "end\n"));
    auto* box = dynamic_cast<TCheckBox*>(w.form().findComponent(u"CheckBox1"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    // Loading sets the state without a call to the handler named in the same definition; code that
    // reacts to OnChange must not rely on it for the stored state.
    EXPECT_EQ(w.calls(QStringLiteral("CheckBox1Change")), 0);
    EXPECT_EQ(box->text(), QStringLiteral("Animaci\u00f3n"));

    // The handler is bound and fires from now on.
    w.click({30, 85});
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(w.calls(QStringLiteral("CheckBox1Change")), 1);
}

TEST(CheckBox, each_change_raises_the_trigger_IsChecked_and_no_other_change_does)
{
    StyledTestWindow w;
    auto* box = new RecordingCheckBox(&w.form());
    box->setParent(&w.form());
    box->setBounds(20, 20, 120, 19);
    box->needStyle();
    // Counts this one trigger by name, so others that the click may raise do not disturb the
    // numbers.
    auto count = [&] { return std::count(box->raised.begin(), box->raised.end(), QStringLiteral("IsChecked")); };

    box->setChecked(true);
    EXPECT_EQ(count(), 1);
    box->setChecked(true);
    EXPECT_EQ(count(), 1);
    // The box is checked by now, so the click unchecks it: the trigger is raised for a change in
    // either direction.
    w.click(kInside);
    EXPECT_EQ(count(), 2);
}

TEST(CheckBox, the_IsChecked_trigger_runs_the_check_mark_animations_of_its_look)
{
    StyledTestWindow w;
    auto* box = w.add<TCheckBox>(20, 20, 120, 19);
    auto* mark = box->stylePart<TShape>(u"checkmark");
    ASSERT_NE(mark, nullptr);
    // The top byte is the alpha: the mark has its colour from the start but is fully transparent,
    // and checking changes 0x00 to 0xFF with the colour part left alone.
    EXPECT_EQ(mark->fill().color(), 0x00F5AB28U);

    w.click(kInside);
    // Read straight after the click, with no event loop run in between, so the animation must have
    // reached its end value by the time the click returns.
    EXPECT_EQ(mark->fill().color(), 0xFFF5AB28U) << "checking fades the mark in";
    w.click(kInside);
    EXPECT_EQ(mark->fill().color(), 0x00F5AB28U) << "unchecking removes it";
}

TEST(CheckBox, a_box_checked_before_it_takes_its_look_shows_the_mark)
{
    StyledTestWindow w;
    auto* box = new TCheckBox(&w.form());
    box->setParent(&w.form());
    box->setBounds(20, 20, 120, 19);
    // No look exists yet, so there is no mark to animate at this moment; taking the look
    // afterwards has to bring the mark into line with the state already held.
    box->setChecked(true);
    box->needStyle();
    auto* mark = box->stylePart<TShape>(u"checkmark");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->fill().color(), 0xFFF5AB28U);
}

TEST(CheckBox, its_text_reaches_the_text_part)
{
    StyledTestWindow w;
    auto* box = w.add<TCheckBox>(20, 20, 120, 19);
    box->setText(QStringLiteral("Ver Datos"));
    ASSERT_NE(box->textPart(), nullptr);
    EXPECT_EQ(box->textPart()->text(), QStringLiteral("Ver Datos"));
    EXPECT_EQ(box->textPart()->horzTextAlign(), TTextAlign::Leading);
}

TEST(RadioButton, is_a_check_box_of_its_own_kind)
{
    StyledTestWindow w;
    auto* radio = w.add<TRadioButton>(20, 20, 120, 19);
    EXPECT_EQ(radio->className(), QStringLiteral("TRadioButton"));
    // Code that looks for check boxes by class name finds radio buttons too, although className()
    // gives their own name.
    EXPECT_TRUE(radio->inheritsFrom(u"TCheckBox"));
    w.click(kInside);
    EXPECT_TRUE(radio->isChecked());
}

} // namespace
} // namespace tk::test
