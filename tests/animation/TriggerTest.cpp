// The trigger rules of a control's look: which animations a state change stops, runs forwards
// or backwards, and which effects it switches.

#include "AnimationTestObjects.h"

#include "toolkit/animation/ColorAnimation.h"
#include "toolkit/animation/FloatAnimation.h"
#include "toolkit/styles/TriggerConditions.h"
#include "toolkit/effects/Effect.h"

#include <gtest/gtest.h>

namespace tk::test {
namespace {

// A button-like control: the animations sit on its "background" part and follow the states of
// the control, not of the part.
const char* const kButtonText =
    "object Button: TTriggerProbe\n"
    "  object Background: TTriggerProbe\n"
    "    Fill.Color = xFF505050\n"
    "    object Hover: TColorAnimation\n"
    "      Duration = 0.200000002980232200\n"
    "      PropertyName = 'Fill.Color'\n"
    "      StartValue = xFF505050\n"
    "      StopValue = xFF707070\n"
    "      Trigger = 'IsMouseOver=true;IsPressed=false'\n"
    "      TriggerInverse = 'IsMouseOver=false;IsPressed=false'\n"
    "    end\n"
    "    object Press: TColorAnimation\n"
    "      Duration = 0.200000002980232200\n"
    "      PropertyName = 'Fill.color'\n"
    "      StartValue = xFF707070\n"
    "      StopValue = xFF404040\n"
    "      Trigger = 'IsPressed=true'\n"
    "      TriggerInverse = 'IsPressed=false'\n"
    "    end\n"
    "    object Glow: TGlowEffect\n"
    "      Trigger = 'IsMouseOver=true'\n"
    "      Enabled = False\n"
    "    end\n"
    "  end\n"
    "  object Band: TFloatAnimation\n"
    "    Duration = 4.000000000000000000\n"
    "    Loop = True\n"
    "    PropertyName = 'Position.X'\n"
    "    StartValue = -50.000000000000000000\n"
    "    StopValue = 800.000000000000000000\n"
    "    Trigger = 'IsVisible=true'\n"
    "  end\n"
    "  object Untriggered: TFloatAnimation\n"
    "    Duration = 1.000000000000000000\n"
    "    PropertyName = 'Position.Y'\n"
    "    StopValue = 10.000000000000000000\n"
    "  end\n"
    "  object Lacking: TFloatAnimation\n"
    "    Duration = 1.000000000000000000\n"
    "    PropertyName = 'Opacity'\n"
    "    StartValue = 0.500000000000000000\n"
    "    Trigger = 'IsMouseOver=TRUE;IsChecked=true'\n"
    "  end\n"
    "  object Inner: TStyledTriggerProbe\n"
    "    object InnerPart: TTriggerProbe\n"
    "      object InnerHover: TColorAnimation\n"
    "        PropertyName = 'Fill.Color'\n"
    "        StartValue = xFF000000\n"
    "        StopValue = xFFFFFFFF\n"
    "        Trigger = 'IsMouseOver=true'\n"
    "      end\n"
    "    end\n"
    "  end\n"
    "end\n";

// Builds the tree above for each test and holds pointers to the parts the tests watch. Tests
// change a state on button and then look at the animations at once, before the clock moves, since
// the triggers are applied within the setter call; time.advance then plays the runs.
class Triggers : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerAnimationTestClasses(); }

    void SetUp() override
    {
        // The find helper works through button, so the root is checked first. A failed assertion
        // here ends SetUp, and the test body is then not run.
        button = dynamic_cast<TTriggerProbe*>(buildTree(holder, QLatin1String(kButtonText)));
        ASSERT_NE(button, nullptr);
        background = find<TTriggerProbe>("Background");
        hover = find<TColorAnimation>("Hover");
        press = find<TColorAnimation>("Press");
        glow = find<TEffect>("Glow");
        band = find<TFloatAnimation>("Band");
        ASSERT_TRUE(background && hover && press && glow && band);
    }

    // Gives null both for an unknown name and for a component of another class. Parts nested
    // several levels down are found from the root as well, InnerHover for example.
    template <class T>
    T* find(const char* name) const
    {
        return dynamic_cast<T*>(button->findComponent(QString::fromLatin1(name)));
    }

    [[nodiscard]] AlphaColor fill() const { return background->fillColor(); }

    ManualTime time;
    TComponent holder;
    TTriggerProbe* button = nullptr;
    TTriggerProbe* background = nullptr;
    TColorAnimation* hover = nullptr;
    TColorAnimation* press = nullptr;
    TEffect* glow = nullptr;
    TFloatAnimation* band = nullptr;
};

TEST_F(Triggers, moving_over_runs_the_hover_colour_forwards)
{
    button->setMouseOver(true);
    EXPECT_TRUE(hover->isRunning());
    EXPECT_FALSE(hover->inverse());
    EXPECT_FALSE(press->isRunning());
    EXPECT_EQ(fill(), 0xFF505050u);
    time.advance(0.1);
    EXPECT_EQ(fill(), 0xFF5F5F5Fu) << "0.1 of 0.2000000029 s: 15.99999 of 32 steps, cut to 15";
    time.advance(0.2);
    EXPECT_EQ(fill(), 0xFF707070u);
    EXPECT_FALSE(hover->isRunning());
}

TEST_F(Triggers, leaving_runs_the_hover_colour_backwards)
{
    button->setMouseOver(true);
    time.advance(0.3);
    // The forward run of 0.2 s is over by now, so this is a fresh run chosen by TriggerInverse,
    // whose two conditions both hold: not over, not pressed.
    button->setMouseOver(false);
    EXPECT_TRUE(hover->isRunning());
    EXPECT_TRUE(hover->inverse());
    EXPECT_EQ(fill(), 0xFF707070u) << "a backward run starts at the stop value";
    time.advance(0.3);
    EXPECT_EQ(fill(), 0xFF505050u);
    EXPECT_FALSE(hover->isRunning());
}

TEST_F(Triggers, pressing_runs_the_press_colour_and_releasing_runs_it_back)
{
    button->setMouseOver(true);
    time.advance(0.3);
    // Both of Hover's condition texts name IsPressed, yet neither holds: Trigger wants it false
    // and TriggerInverse wants the mouse away. Hover therefore stays idle and Press alone drives
    // the fill.
    button->setPressed(true);
    EXPECT_TRUE(press->isRunning());
    EXPECT_FALSE(press->inverse());
    EXPECT_FALSE(hover->isRunning()) << "'IsPressed=false' no longer holds for the hover colour";
    time.advance(0.3);
    EXPECT_EQ(fill(), 0xFF404040u);

    // Two animations now write the same fill. Press backwards ends on its start value and Hover
    // forwards on its stop value, both 0xFF707070, so the final colour does not depend on which
    // writes last.
    button->setPressed(false);
    EXPECT_TRUE(press->isRunning());
    EXPECT_TRUE(press->inverse());
    EXPECT_TRUE(hover->isRunning()) << "the mouse is still over: the hover colour runs forwards again";
    EXPECT_FALSE(hover->inverse());
    time.advance(0.3);
    EXPECT_EQ(fill(), 0xFF707070u);
}

TEST_F(Triggers, a_running_triggered_animation_jumps_to_its_end_when_a_trigger_comes)
{
    button->setMouseOver(true);
    // Halfway the fill is still short of 0xFF707070. The new trigger first finishes the hover run
    // on its stop value, and Press then begins from its start value, which is the same colour.
    time.advance(0.1);
    button->setPressed(true);
    EXPECT_EQ(background->fillColor(), 0xFF707070u);
    EXPECT_FALSE(hover->isRunning());
    EXPECT_TRUE(press->isRunning());
}

TEST_F(Triggers, a_backward_run_stopped_by_a_trigger_ends_on_its_start_value)
{
    button->setMouseOver(true);
    time.advance(0.3);
    button->setMouseOver(false);
    // Stops partway back, so a run is still active when the next trigger arrives. For a backward
    // run the end it jumps to is StartValue, and the new forward run then begins from that same
    // colour.
    time.advance(0.1);
    ASSERT_TRUE(hover->isRunning());
    hover->setOnProcess([](TComponent* sender) {
        // The first write after the trigger is the jump to the end of the backward run.
        auto* a = static_cast<TColorAnimation*>(sender);
        a->setOnProcess(nullptr);
        auto* part = dynamic_cast<TTriggerProbe*>(a->parent());
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->fillColor(), 0xFF505050u);
    });
    button->setMouseOver(true);
    EXPECT_TRUE(hover->isRunning());
    EXPECT_FALSE(hover->inverse());
}

TEST_F(Triggers, every_running_triggered_animation_is_stopped_but_others_are_not)
{
    // The band loops and would not end by itself; its own trigger names IsVisible, not
    // IsMouseOver, but having a trigger at all is enough for it to be stopped. Untriggered has
    // none and keeps running.
    band->start();
    auto* untriggered = find<TFloatAnimation>("Untriggered");
    ASSERT_NE(untriggered, nullptr);
    untriggered->setEnabled(true);
    // A third of a second is one twelfth of the band's 4 s, which puts it at about 20.8 on the way
    // from -50 to 800, and is well within the 1 s of the other run.
    time.advance(1.0 / 3.0);
    button->setMouseOver(true);
    EXPECT_FALSE(band->isRunning());
    EXPECT_EQ(button->x(), 800.0f) << "the band jumped to its stop value";
    EXPECT_TRUE(untriggered->isRunning());
}

TEST_F(Triggers, conditions_on_properties_the_control_lacks_are_ignored)
{
    auto* lacking = find<TFloatAnimation>("Lacking");
    ASSERT_NE(lacking, nullptr);
    button->setMouseOver(true);
    EXPECT_TRUE(lacking->isRunning()) << "a control has no IsChecked; the rest of the condition holds";
    EXPECT_EQ(button->opacity(), 0.5f);
}

TEST_F(Triggers, a_trigger_nobody_names_starts_nothing)
{
    button->applyTriggers(u"IsFocused");
    EXPECT_FALSE(hover->isRunning());
    EXPECT_FALSE(press->isRunning());
    EXPECT_FALSE(glow->isEnabled());
}

TEST_F(Triggers, controls_with_a_look_of_their_own_are_left_to_themselves)
{
    auto* innerHover = find<TColorAnimation>("InnerHover");
    auto* innerPart = find<TTriggerProbe>("InnerPart");
    ASSERT_TRUE(innerHover && innerPart);
    button->setMouseOver(true);
    EXPECT_FALSE(innerHover->isRunning());
    // A hover run would have written 0xFF000000 at once, so a fill of 0 shows that nothing was
    // written. The button's state would satisfy InnerHover's condition; the search stops at Inner.
    EXPECT_EQ(innerPart->fillColor(), 0u);
}

TEST_F(Triggers, an_effect_is_enabled_exactly_while_its_condition_holds)
{
    button->setMouseOver(true);
    EXPECT_TRUE(glow->isEnabled());
    button->setPressed(true);
    EXPECT_TRUE(glow->isEnabled()) << "the glow's trigger does not name IsPressed";
    // The glow has no TriggerInverse: it goes off when a change of a state it names leaves its
    // condition unmet.
    button->setMouseOver(false);
    EXPECT_FALSE(glow->isEnabled());
}

// The names field is whether the condition text mentions the trigger at all, holds whether its
// conditions are met. The two are independent: 'IsMouseOverX=true' does not name IsMouseOver, yet
// holds, because a property the control lacks is ignored.
struct ConditionCase {
    const char* name;
    const char* conditions;
    const char* trigger;
    bool names;
    bool holds; // for a control under the mouse and not pressed
};

// A missing property and an unmatched value differ: 'IsChecked=true' is skipped and so holds,
// while 'IsMouseOver=yes' names a real property whose value is compared and fails.
const ConditionCase kConditionCases[] = {
    {"one_condition", "IsMouseOver=true", "IsMouseOver", true, true},
    {"names_compare_without_case", "ismouseover=TRUE", "IsMouseOver", true, true},
    {"values_compare_without_case", "IsMouseOver=True", "IsMouseOver", true, true},
    {"a_later_condition_names_the_trigger", "IsMouseOver=true;IsPressed=false", "IsPressed", true, true},
    {"a_condition_that_fails", "IsMouseOver=true;IsPressed=true", "IsMouseOver", true, false},
    {"a_property_the_control_lacks", "IsChecked=true", "IsChecked", true, true},
    {"a_value_that_is_not_a_word_of_the_control", "IsMouseOver=yes", "IsMouseOver", true, false},
    {"spaces_around_the_parts", " IsMouseOver = true ; IsPressed = false ", "IsPressed", true, true},
    {"a_prefix_is_not_a_name", "IsMouseOverX=true", "IsMouseOver", false, true},
    {"an_empty_text", "", "IsMouseOver", false, true},
};

class TriggerConditions : public ::testing::TestWithParam<ConditionCase> {
protected:
    static void SetUpTestSuite() { registerAnimationTestClasses(); }
};

TEST_P(TriggerConditions, name_and_check_the_control_states)
{
    const ConditionCase& c = GetParam();
    // One fixed state serves all the rows: IsMouseOver is true and IsPressed keeps its default of
    // false.
    TTriggerProbe control;
    control.setMouseOver(true);
    EXPECT_EQ(namesTrigger(QString::fromLatin1(c.conditions), QString::fromLatin1(c.trigger)), c.names);
    EXPECT_EQ(conditionsHold(control, QString::fromLatin1(c.conditions)), c.holds);
}

INSTANTIATE_TEST_SUITE_P(Conditions, TriggerConditions, ::testing::ValuesIn(kConditionCases),
                         [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tk::test
