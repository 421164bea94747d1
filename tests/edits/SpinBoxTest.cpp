/*
 * Checks how a spin box turns clicks, keys and typed text into a clamped value, a displayed text
 * and change events. The table rows each run one action on a fresh SpinBoxFixture and then compare
 * all three results. Button clicks and arrow keys act at once, while typed text stays mere text
 * until Return or loss of focus confirms it. The remaining tests load boxes from form definitions,
 * where settings arrive in stored order, and check the painted number.
 */
#include "tools/harness/EditTestWindow.h"

#include "toolkit/edits/SpinBox.h"
#include "toolkit/rtl/ScopedDecimalSeparator.h"

#include <gtest/gtest.h>

#include <functional>

namespace tk::test {
namespace {

// The width spin box of the main window: whole numbers 0 to 10, step 1, at 3.
struct SpinBoxFixture {
    EditTestWindow w;
    TSpinBox* box = nullptr;
    ChangeCounter changes;

    // Max is set before the value, and the handler is attached last, so nothing done during the
    // setup enters the change count.
    SpinBoxFixture()
    {
        box = w.add<TSpinBox>(104, 144, 107, 22);
        box->setMax(10);
        box->setIncrement(1);
        box->setValue(3);
        box->setOnChange(changes.handler());
    }
    // Clicks the real button part of the style, so hit testing and the button's own handling are
    // covered as well as the stepping.
    void plus(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            w.click(EditTestWindow::centreOf(*box->stylePart<TControl>(u"plusbutton")));
    }
    void minus(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            w.click(EditTestWindow::centreOf(*box->stylePart<TControl>(u"minusbutton")));
    }
    // Clicks into the number, selects it all and types over it.
    void typeOver(const QString& text)
    {
        // The click gives the box the focus, and Ctrl+A makes the first accepted character replace
        // the old number. If the filter rejects all characters, the selection is not replaced and
        // the old text stays. Nothing is confirmed here; call enter() or move the focus for that.
        w.click(EditTestWindow::centreOf(*box));
        w.ctrl(Qt::Key_A);
        w.type(text);
    }
    // Return is the point where typed text is parsed, clamped and taken as the value.
    void enter() { w.key(Qt::Key_Return); }
};

// One row: the action to run, then the value, the number of change events and the text expected
// after it. The separator is a point unless the row names another.
struct SpinCase {
    const char* name;
    std::function<void(SpinBoxFixture&)> act;
    double value;
    int changes;
    const char* shown;
    QChar separator = u'.';
};

class SpinBoxRules : public ::testing::TestWithParam<SpinCase> {};

TEST_P(SpinBoxRules, value_changes_and_text)
{
    const SpinCase& c = GetParam();
    // Built before the fixture and destroyed after it, so the box formats and parses under this
    // separator for its whole life.
    ScopedDecimalSeparator separator(c.separator);
    SpinBoxFixture f;
    c.act(f);
    EXPECT_DOUBLE_EQ(f.box->value(), c.value);
    EXPECT_EQ(f.changes.count, c.changes);
    EXPECT_EQ(f.box->text(), QString::fromUtf8(c.shown));
}

// From 3, seven clicks on plus reach 10, and an eighth stays there. Fractions are cut and not
// rounded: 9.99 becomes 9. "1-2" consists of characters that the filter admits but is no number,
// so Return brings the old value back. Under a comma separator, "2.5" is refused as a whole and is
// not read as 2. Typed 7 without Return shows "7" while the value is still 3.
INSTANTIATE_TEST_SUITE_P(
    SpinBox, SpinBoxRules,
    ::testing::Values(
        SpinCase{"plus_from_3_to_10_raises_seven_changes", [](SpinBoxFixture& f) { f.plus(7); }, 10, 7, "10"},
        // Deliberate: a click that clamping leaves without effect still raises OnChange.
        SpinCase{"plus_at_10_raises_a_change_and_stays_at_10", [](SpinBoxFixture& f) { f.plus(8); }, 10, 8, "10"},
        SpinCase{"minus_steps_down_to_0_and_stops", [](SpinBoxFixture& f) { f.minus(4); }, 0, 4, "0"},
        SpinCase{"typed_15_and_enter_is_clamped_to_10",
                 [](SpinBoxFixture& f) { f.typeOver(QStringLiteral("15")); f.enter(); }, 10, 1, "10"},
        SpinCase{"typed_minus_5_is_clamped_to_0",
                 [](SpinBoxFixture& f) { f.typeOver(QStringLiteral("-5")); f.enter(); }, 0, 1, "0"},
        SpinCase{"letters_are_filtered_out_of_typed_text",
                 [](SpinBoxFixture& f) { f.typeOver(QStringLiteral("a7b")); }, 3, 0, "7"},
        SpinCase{"letters_alone_leave_the_text_and_value",
                 [](SpinBoxFixture& f) { f.typeOver(QStringLiteral("abc")); f.enter(); }, 3, 0, "3"},
        SpinCase{"text_that_is_no_number_shows_the_value_again",
                 [](SpinBoxFixture& f) { f.typeOver(QStringLiteral("1-2")); f.enter(); }, 3, 0, "3"},
        SpinCase{"a_fraction_under_a_comma_separator_is_cut",
                 [](SpinBoxFixture& f) { f.typeOver(QStringLiteral("2,5")); f.enter(); }, 2, 1, "2", u','},
        SpinCase{"a_point_under_a_comma_separator_is_no_number",
                 [](SpinBoxFixture& f) { f.typeOver(QStringLiteral("2.5")); f.enter(); }, 3, 0, "3", u','},
        SpinCase{"a_fraction_under_a_point_separator_is_cut",
                 [](SpinBoxFixture& f) { f.typeOver(QStringLiteral("9.99")); f.enter(); }, 9, 1, "9"},
        SpinCase{"leaving_the_box_confirms_typed_text",
                 [](SpinBoxFixture& f) { f.typeOver(QStringLiteral("7")); f.w.form().setFocusedControl(nullptr); }, 7, 1, "7"},
        SpinCase{"typed_text_is_not_taken_before_it_is_confirmed",
                 [](SpinBoxFixture& f) { f.typeOver(QStringLiteral("7")); }, 3, 0, "7"},
        SpinCase{"confirming_the_same_value_raises_nothing",
                 [](SpinBoxFixture& f) { f.typeOver(QStringLiteral("3")); f.enter(); }, 3, 0, "3"},
        SpinCase{"up_and_down_keys_step_like_the_buttons",
                 [](SpinBoxFixture& f) { f.w.form().setFocusedControl(f.box); f.w.key(Qt::Key_Up); f.w.key(Qt::Key_Up); f.w.key(Qt::Key_Down); },
                 4, 3, "4"},
        SpinCase{"read_only_buttons_change_nothing",
                 [](SpinBoxFixture& f) { f.box->setReadOnly(true); f.plus(2); f.typeOver(QStringLiteral("5")); f.enter(); }, 3, 0, "3"},
        SpinCase{"a_float_box_keeps_the_fraction_in_the_users_format",
                 [](SpinBoxFixture& f) {
                     // The type must change before the text is confirmed, or 2,5 would be cut to 2
                     // as in the whole-number rows. One change is expected in total, so switching
                     // the type and the digits must not raise any.
                     f.box->setValueType(TNumValueType::Float);
                     f.box->setDecimalDigits(1);
                     f.typeOver(QStringLiteral("2,5"));
                     f.enter();
                 },
                 2.5, 1, "2,5", u','}),
    [](const ::testing::TestParamInfo<SpinCase>& info) { return std::string(info.param.name); });

TEST(SpinBox, the_stored_value_is_applied_without_an_event)
{
    EditTestWindow w;
    w.load(QStringLiteral("object Form1: TForm\n"
                          "  object SpinBox1: TSpinBox\n"
                          "    Position.Point = '(104,144)'\n"
                          "    Width = 68\n"
                          "    Height = 22\n"
                          "    TabOrder = 10\n"
                          "    ReadOnly = False\n"
                          "    OnChange = SpinBox1Change\n"
                          "    ValueType = vtInteger\n"
                          "    DecimalDigits = 0\n"
                          "    Value = 3.000000000000000000\n"
                          "    Max = 10.000000000000000000\n"
                          "    Increment = 1.000000000000000000\n"
                          "  end\n"
                          "end\n"));
    auto* box = dynamic_cast<TSpinBox*>(w.form().findComponent(u"SpinBox1"));
    ASSERT_NE(box, nullptr);
    EXPECT_DOUBLE_EQ(box->value(), 3);
    EXPECT_DOUBLE_EQ(box->max(), 10);
    EXPECT_EQ(box->text(), QStringLiteral("3"));
    // Value and OnChange both come from the definition, but loading a value must not call the
    // handler. The click further down raises the one call expected at the end.
    EXPECT_EQ(w.calls(QStringLiteral("SpinBox1Change")), 0);
    // Nothing has been rendered yet, so the style is requested explicitly; the plus button is one
    // of its parts and has to exist before it can be clicked.
    box->needStyle();
    w.click(EditTestWindow::centreOf(*box->stylePart<TControl>(u"plusbutton")));
    EXPECT_DOUBLE_EQ(box->value(), 4);
    EXPECT_EQ(w.calls(QStringLiteral("SpinBox1Change")), 1);
}

// Clamping has to wait until all settings are in. In the first box, Value -4 arrives before Min
// -5, and clamping at once against the default lower limit of 0 would have lost it. In the second
// box, 50 is above the Max that follows it and ends at 10.
TEST(SpinBox, a_value_above_max_in_any_order_of_settings_is_clamped_once_loaded)
{
    EditTestWindow w;
    w.load(QStringLiteral("object Form1: TForm\n"
                          "  object Box: TSpinBox\n"
                          "    Value = -4.000000000000000000\n"
                          "    Min = -5.000000000000000000\n"
                          "  end\n"
                          "  object Box2: TSpinBox\n"
                          "    Value = 50.000000000000000000\n"
                          "    Max = 10.000000000000000000\n"
                          "  end\n"
                          "end\n"));
    auto* box = dynamic_cast<TSpinBox*>(w.form().findComponent(u"Box"));
    auto* box2 = dynamic_cast<TSpinBox*>(w.form().findComponent(u"Box2"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box2, nullptr);
    EXPECT_DOUBLE_EQ(box->value(), -4) << "Min came after Value and still holds it";
    EXPECT_DOUBLE_EQ(box2->value(), 10);
}

TEST(SpinBox, the_number_is_painted_in_the_foreground_colour_between_the_buttons)
{
    EditTestWindow w;
    auto* box = w.add<TSpinBox>(10, 10, 107, 22);
    box->setValue(8);
    const QImage picture = w.render();
    // The content part lies 23 in from both sides; the number is centred in it.
    EXPECT_GT(pixelsNear(picture, QRect(10 + 23, 12, 107 - 46, 18), qRgb(0xEA, 0xEA, 0xEA)), 5);
}

} // namespace
} // namespace tk::test
