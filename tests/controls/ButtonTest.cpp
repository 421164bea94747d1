/*
 * Drives a push button through the window's mouse and key input and checks clicks, pressed state,
 * focus and text. A test builds its own StyledTestWindow, puts the button at (24,24) with size 137
 * x 25, feeds it points in window coordinates, then reads the button or an EventCounter. The
 * button so covers x 24 to 161 and y 24 to 49, and the points used are chosen against that
 * rectangle.
 */
#include "ButtonAndBarTestWindow.h"

#include "toolkit/controls/Button.h"
#include "toolkit/controls/SpeedButton.h"

#include <gtest/gtest.h>

namespace tk::test {
namespace {

// One mouse gesture and the clicks it must give; the name becomes the suffix of the test name, so
// it may hold only letters, digits and underscores.
struct ClickCase {
    const char* name;
    QPointF press;
    QPointF release;
    int clicks;
};

class ButtonMouse : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonMouse, clicks_only_on_a_press_and_release_inside)
{
    const ClickCase& c = GetParam();
    StyledTestWindow w;
    auto* button = w.add<TButton>(24, 24, 137, 25);
    EventCounter clicks;
    button->setOnClick(clicks.handler());
    w.press(c.press);
    // The pointer moves to the release point first, as a real mouse would, so the button learns
    // that it was left before the release comes. For "released_outside" that point is x 200,
    // beyond the right edge at 161.
    w.move(c.release);
    w.release(c.release);
    EXPECT_EQ(clicks.count, c.clicks);
    EXPECT_FALSE(button->isPressed());
}

INSTANTIATE_TEST_SUITE_P(Table, ButtonMouse,
                         ::testing::Values(ClickCase{"press_and_release_inside", {50, 30}, {60, 40}, 1},
                                           ClickCase{"released_outside", {50, 30}, {200, 30}, 0},
                                           ClickCase{"pressed_outside", {200, 30}, {50, 30}, 0}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST(Button, is_pressed_between_press_and_release)
{
    StyledTestWindow w;
    auto* button = w.add<TButton>(24, 24, 137, 25);
    w.press({50, 30});
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(button->isMouseOver());
    w.release({50, 30});
    EXPECT_FALSE(button->isPressed());
}

TEST(Button, enter_and_space_click_it_while_it_has_the_focus)
{
    StyledTestWindow w;
    auto* button = w.add<TButton>(24, 24, 137, 25);
    EventCounter clicks;
    button->setOnClick(clicks.handler());
    // Nothing has the focus yet, so this key must reach no button.
    w.key(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(clicks.count, 0);
    w.form().setFocusedControl(button);
    w.key(Qt::Key_Space, QStringLiteral(" "));
    w.key(Qt::Key_Return, QStringLiteral("\r"));
    // A plain letter must not click: Space and Return make the count 2, and this key leaves it
    // there.
    w.key(Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(clicks.count, 2);
}

TEST(Button, a_button_that_stays_pressed_toggles_at_each_click)
{
    StyledTestWindow w;
    auto* button = w.add<TButton>(24, 24, 137, 25);
    button->setStaysPressed(true);
    w.click({50, 30});
    EXPECT_TRUE(button->isPressed());
    w.click({50, 30});
    EXPECT_FALSE(button->isPressed());
}

TEST(Button, takes_the_focus_but_a_speed_button_does_not)
{
    StyledTestWindow w;
    auto* button = w.add<TButton>(24, 24, 137, 25);
    auto* speed = w.add<TSpeedButton>(24, 60, 40, 25);
    // This point lies on the speed button, which covers x 24 to 64 and y 60 to 85. It is clicked
    // first, while the focus is still empty, so a focus wrongly taken would show.
    w.click({30, 70});
    EXPECT_EQ(w.form().focusedControl(), nullptr);
    w.click({30, 30});
    EXPECT_EQ(w.form().focusedControl(), button);
    const auto tabs = w.form().tabSequence();
    EXPECT_EQ(std::count(tabs.begin(), tabs.end(), speed), 0);
}

TEST(Button, its_caption_is_centred_in_the_text_part_and_keeps_the_part_colour)
{
    StyledTestWindow w;
    auto* button = w.add<TButton>(24, 24, 137, 25);
    button->setText(QStringLiteral("Cargar GPX"));
    TText* part = button->textPart();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->text(), QStringLiteral("Cargar GPX"));
    EXPECT_EQ(part->horzTextAlign(), TTextAlign::Center);
    // The colour comes from the look's text part; setting the caption must not replace it.
    EXPECT_EQ(part->fill().color(), 0xFFE0E0E0U);
}

TEST(Button, definitions_may_state_its_settings)
{
    StyledTestWindow w;
    w.load(QStringLiteral("object Form1: TForm\n"
                          "  object Button4: TButton\n"
                          "    Position.Point = '(24,24)'\n"
                          "    Width = 137\n"
                          "    Height = 25\n"
                          "    TabOrder = 2\n"
                          "    Text = 'Cargar GPX'\n"
                          "    StaysPressed = False\n"
                          "    ModalResult = mrOk\n"
                          "    OnClick = Button4Click\n"
                          "  end\n"
                          "end\n"));
    auto* button = dynamic_cast<TButton*>(w.form().findComponent(u"Button4"));
    ASSERT_NE(button, nullptr);
    // The definition's mrOk is read as the number 1.
    EXPECT_EQ(button->modalResult(), 1);
    w.click({30, 30});
    EXPECT_EQ(w.calls(QStringLiteral("Button4Click")), 1);
}

} // namespace
} // namespace tk::test
