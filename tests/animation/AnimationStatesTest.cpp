// The states of an animation (Idle, Waiting, Running, Finished) and every transition between them.

#include "AnimationTestObjects.h"

#include "toolkit/animation/FloatAnimation.h"

#include <gtest/gtest.h>

#include <string>

namespace tk::test {
namespace {

// Runs one animation through scripted steps and compares its writes and final state with a table.
// The animation offers flags rather than a state, so a helper derives one of these four values
// from them. Settings are applied before the first step, because enabling acts on them at once,
// and the scenario is judged after the last step, when the recorded writes show what happened on
// the way. A second group of tests builds its animations from object text and checks that a stored
// Enabled takes effect only when loading is complete.
enum class State { Idle, Waiting, Running, Finished };

// The order of the questions matters. A waiting animation also reports that it is running, so
// isWaiting is asked last, and a finished one differs from an idle one only in still being
// enabled. The check for a disabled animation is an EXPECT because the ASSERT macros return
// without a value and cannot be used in a function that returns one.
State stateOf(const TAnimation& a)
{
    if (!a.isEnabled()) {
        EXPECT_FALSE(a.isRunning()) << "an animation that is not enabled must not run";
        return State::Idle;
    }
    if (!a.isRunning())
        return State::Finished;
    return a.isWaiting() ? State::Waiting : State::Running;
}

// Gives a failed comparison a readable word instead of a number. The switch has no default, so a
// compiler can warn when a state is added without a name; the last return covers values outside
// the enumeration.
const char* stateName(State s)
{
    switch (s) {
    case State::Idle: return "Idle";
    case State::Waiting: return "Waiting";
    case State::Running: return "Running";
    case State::Finished: return "Finished";
    }
    return "?";
}

// One step of a scenario: a change of Enabled, a call, or one tick after some time.
struct Step {
    enum Kind { Enable, Disable, Start, Stop, Advance } kind;
    // Read only for Advance; the other kinds leave it at 0.
    double seconds = 0.0;
};

constexpr Step enable{Step::Enable};
constexpr Step disable{Step::Disable};
constexpr Step start{Step::Start};
constexpr Step stop{Step::Stop};
// A function rather than a constant because it carries a time. Each use in a scenario is one tick,
// however long: advance(0.75) is a single step of 0.75 s, not a series of short ones.
constexpr Step advance(double s) { return {Step::Advance, s}; }

// The defaults describe a plain run of one second, so a scenario names only what differs.
// Designated initialisers must follow the order of declaration, so moving a member here can stop
// the table from compiling.
struct Settings {
    float delay = 0.0f;
    bool loop = false;
    bool inverse = false;
    bool autoReverse = false;
    float duration = 1.0f;
};

struct Scenario {
    // Also becomes part of the test's name, so it must be unique and consist of letters, digits
    // and underscores.
    const char* name;
    Settings settings;
    std::vector<Step> steps;
    // Every value written to the property, in order: 0 -> 10 over the duration.
    std::vector<float> writes;
    // The state after the last step; states passed through earlier show up only in the writes.
    State state;
};

class AnimationStates : public ::testing::TestWithParam<Scenario> {
protected:
    static void SetUpTestSuite() { registerAnimationTestClasses(); }
};

TEST_P(AnimationStates, follow_the_transition_rules)
{
    const Scenario& s = GetParam();
    // Created before the probe, so the clock still has a valid time source while the probe is
    // destroyed.
    ManualTime time;
    TAnimProbe probe;
    auto* a = new TFloatAnimation(&probe);
    a->setParent(&probe);
    a->setPropertyName(QStringLiteral("Position.Z"));
    a->setStartValue(0.0f);
    a->setStopValue(10.0f);
    a->setDuration(s.settings.duration);
    a->setDelay(s.settings.delay);
    a->setLoop(s.settings.loop);
    a->setInverse(s.settings.inverse);
    a->setAutoReverse(s.settings.autoReverse);

    for (const Step& step : s.steps) {
        switch (step.kind) {
        case Step::Enable: a->setEnabled(true); break;
        case Step::Disable: a->setEnabled(false); break;
        case Step::Start: a->start(); break;
        case Step::Stop: a->stop(); break;
        case Step::Advance: time.advance(step.seconds); break;
        }
    }

    const std::vector<float> written = probe.writesOf(QStringLiteral("Position.Z"));
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(written.size(), s.writes.size()) << "writes of " << s.name;
    for (std::size_t i = 0; i < written.size(); ++i)
        EXPECT_FLOAT_EQ(written[i], s.writes[i]) << "write " << i << " of " << s.name;
    EXPECT_STREQ(stateName(stateOf(*a)), stateName(s.state));
    // Running includes waiting here: an animation in its delay must be on the clock, while a
    // finished or idle one must have left it.
    EXPECT_EQ(AnimationClock::instance().contains(a), a->isRunning()) << "on the clock exactly while running";
}

// With the default settings a run writes ten times its elapsed seconds. Time beyond an end or a
// delay is dropped: a delay of 0.5 followed by steps of 0.75 and 0.25 writes 2.5, not 5. The
// auto-reversing loop writes 0 on enabling and 7.5 after 0.75 s; the next 0.5 s passes the end, so
// it writes 10 and turns round; 0.25 s later it is back at 7.5, and 1.5 s more ends on 0. A run
// shorter than a millisecond ignores its delay and writes only its end value.
const Scenario kScenarios[] = {
    {"enabling_without_delay_writes_the_start_value_at_once", {}, {enable}, {0}, State::Running},
    {"enabling_with_a_delay_writes_nothing_and_waits", {.delay = 0.5f}, {enable}, {}, State::Waiting},
    {"a_waiting_tick_only_counts_down", {.delay = 0.5f}, {enable, advance(0.25)}, {}, State::Waiting},
    {"the_countdown_running_out_starts_the_run_without_writing", {.delay = 0.5f}, {enable, advance(0.5)}, {}, State::Running},
    {"the_first_value_after_the_delay_comes_at_the_next_tick", {.delay = 0.5f}, {enable, advance(0.5), advance(0.25)}, {2.5f}, State::Running},
    {"time_past_the_delay_is_not_carried_into_the_run", {.delay = 0.5f}, {enable, advance(0.75), advance(0.25)}, {2.5f}, State::Running},
    {"a_running_tick_writes_the_value_for_its_time", {}, {enable, advance(0.25), advance(0.5)}, {0, 2.5f, 7.5f}, State::Running},
    {"reaching_the_duration_writes_the_stop_value_and_finishes", {}, {enable, advance(0.5), advance(0.75)}, {0, 5, 10}, State::Finished},
    {"a_looping_run_drops_the_time_past_the_end_and_writes_the_start", {.loop = true}, {enable, advance(0.75), advance(0.5)}, {0, 7.5f, 0}, State::Running},
    {"a_looping_run_goes_on_from_zero", {.loop = true}, {enable, advance(0.75), advance(0.5), advance(0.25)}, {0, 7.5f, 0, 2.5f}, State::Running},
    {"disabling_while_running_writes_the_stop_value", {}, {enable, advance(0.25), disable}, {0, 2.5f, 10}, State::Idle},
    {"disabling_while_waiting_writes_the_start_value", {.delay = 1.0f}, {enable, advance(0.25), disable}, {0}, State::Idle},
    {"disabling_a_finished_animation_writes_nothing", {}, {enable, advance(2), disable}, {0, 10}, State::Idle},
    {"enabling_a_finished_animation_does_nothing", {}, {enable, advance(2), enable, advance(0.25)}, {0, 10}, State::Finished},
    {"enabling_a_running_animation_does_nothing", {}, {enable, advance(0.25), enable, advance(0.25)}, {0, 2.5f, 5}, State::Running},
    {"disabling_an_idle_animation_does_nothing", {}, {disable, advance(0.25)}, {}, State::Idle},
    {"disable_then_enable_restarts_from_the_start_value", {}, {enable, advance(0.5), disable, enable}, {0, 5, 10, 0}, State::Running},
    {"a_tick_without_time_passing_writes_nothing", {}, {enable, advance(0)}, {0}, State::Running},
    {"a_disabled_animation_is_not_advanced", {}, {enable, disable, advance(0.5)}, {0, 10}, State::Idle},
    {"inverse_runs_from_the_stop_value_and_ends_on_the_start_value", {.inverse = true}, {enable, advance(0.25), advance(1)}, {10, 7.5f, 0}, State::Finished},
    {"disabling_an_inverse_run_writes_the_start_value", {.inverse = true}, {enable, advance(0.25), disable}, {10, 7.5f, 0}, State::Idle},
    {"an_inverse_loop_jumps_back_to_the_stop_value", {.loop = true, .inverse = true}, {enable, advance(0.75), advance(0.5)}, {10, 2.5f, 10}, State::Running},
    {"auto_reverse_turns_a_loop_round_at_each_end", {.loop = true, .autoReverse = true}, {enable, advance(0.75), advance(0.5), advance(0.25), advance(1.5)}, {0, 7.5f, 10, 7.5f, 0}, State::Running},
    {"auto_reverse_without_loop_has_no_effect", {.autoReverse = true}, {enable, advance(1.5), advance(0.5)}, {0, 10}, State::Finished},
    {"a_run_shorter_than_a_millisecond_happens_at_once", {.delay = 1.0f, .duration = 0.0001f}, {enable}, {10}, State::Finished},
    {"an_inverse_run_shorter_than_a_millisecond_ends_on_the_start_value", {.inverse = true, .duration = 0.0001f}, {enable}, {0}, State::Finished},
    {"stop_jumps_to_the_end_and_keeps_enabled", {}, {enable, advance(0.25), stop}, {0, 2.5f, 10}, State::Finished},
    {"stop_while_waiting_writes_the_start_value", {.delay = 1.0f}, {start, stop}, {0}, State::Finished},
    {"start_while_running_restarts_without_the_end_value", {}, {enable, advance(0.5), start}, {0, 5, 0}, State::Running},
    {"start_enables", {}, {start}, {0}, State::Running},
};

// Names each case after its scenario instead of its index, so a failure or a filter shows the rule
// concerned.
INSTANTIATE_TEST_SUITE_P(Transitions, AnimationStates, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

class AnimationLoading : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerAnimationTestClasses(); }
    ManualTime time;
    // Owns the trees the tests build, so they need no delete. Declared after the time, it is
    // destroyed first, while the clock's time source is still valid.
    TComponent holder;
};

TEST_F(AnimationLoading, a_stored_enabled_animation_starts_once_loading_is_complete)
{
    // Enabled comes before the path and the values: started at the assignment, it would write
    // nothing or the wrong value.
    TComponent* root = buildTree(holder, QStringLiteral(
        "object Probe: TAnimProbe\n"
        "  object Anim: TFloatAnimation\n"
        "    Enabled = True\n"
        "    PropertyName = 'Position.Z'\n"
        "    StartValue = 3.000000000000000000\n"
        "    StopValue = 5.000000000000000000\n"
        "    Duration = 2.000000000000000000\n"
        "  end\n"
        "end\n"));
    // The cast gives null both for a missing root and for one of another class, so the next check
    // covers both.
    auto* probe = dynamic_cast<TAnimProbe*>(root);
    ASSERT_NE(probe, nullptr);
    auto* anim = dynamic_cast<TFloatAnimation*>(probe->findComponent(u"Anim"));
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->isRunning());
    // Exactly one write, and of the stored start value, shows that the run began once and after
    // StartValue had been read.
    EXPECT_EQ(probe->writesOf(QStringLiteral("Position.Z")), std::vector<float>{3.0f});
    // The probe counts writes that reach it while it is still loading, so this catches a start
    // that came too early even if the value was right.
    EXPECT_EQ(probe->writesWhileLoading(), 0);
    time.advance(1.0);
    // 1 s of the stored 2 s is half the way from 3 to 5.
    EXPECT_FLOAT_EQ(probe->value(QStringLiteral("Position.Z")), 4.0f);
}

TEST_F(AnimationLoading, a_stored_disabled_animation_stays_idle)
{
    // The text has no Enabled line, so the animation keeps its default, and completing the load
    // must not start it.
    TComponent* root = buildTree(holder, QStringLiteral(
        "object Probe: TAnimProbe\n"
        "  object Anim: TFloatAnimation\n"
        "    PropertyName = 'Position.Z'\n"
        "    StopValue = 5.000000000000000000\n"
        "  end\n"
        "end\n"));
    auto* probe = dynamic_cast<TAnimProbe*>(root);
    ASSERT_NE(probe, nullptr);
    auto* anim = dynamic_cast<TFloatAnimation*>(probe->findComponent(u"Anim"));
    ASSERT_NE(anim, nullptr);
    EXPECT_FALSE(anim->isEnabled());
    EXPECT_FALSE(anim->isRunning());
    // Covers writes to every recorded property, so even a start value written by mistake would be
    // noticed.
    EXPECT_TRUE(probe->writes().empty());
}

TEST_F(AnimationLoading, every_setting_reads_from_object_text)
{
    // Delay and Duration are spelled as the decimal expansions of the 32-bit floats nearest to 1.2
    // and 0.3, which is why they compare equal to 1.2f and 0.3f below.
    TComponent* root = buildTree(holder, QStringLiteral(
        "object Probe: TAnimProbe\n"
        "  object Anim: TFloatAnimation\n"
        "    AnimationType = atInOut\n"
        "    AutoReverse = True\n"
        "    Delay = 1.200000047683716000\n"
        "    Duration = 0.300000011920929000\n"
        "    Interpolation = itBounce\n"
        "    Inverse = True\n"
        "    Loop = True\n"
        "    PropertyName = 'Scale.X'\n"
        "    StartFromCurrent = True\n"
        "    StartValue = 1.000000000000000000\n"
        "    StopValue = -2.000000000000000000\n"
        "    Trigger = 'IsMouseOver=true'\n"
        "    TriggerInverse = 'IsMouseOver=false'\n"
        "  end\n"
        "end\n"));
    auto* anim = dynamic_cast<TFloatAnimation*>(root->findComponent(u"Anim"));
    ASSERT_NE(anim, nullptr);
    // The text uses prefixed names: atInOut has to arrive as InOut and, further down, itBounce as
    // Bounce.
    EXPECT_EQ(anim->animationType(), TAnimationType::InOut);
    EXPECT_TRUE(anim->autoReverse());
    EXPECT_FLOAT_EQ(anim->delay(), 1.2f);
    EXPECT_FLOAT_EQ(anim->duration(), 0.3f);
    EXPECT_EQ(anim->interpolation(), TInterpolationType::Bounce);
    EXPECT_TRUE(anim->inverse());
    EXPECT_TRUE(anim->loop());
    EXPECT_EQ(anim->propertyName(), QStringLiteral("Scale.X"));
    EXPECT_TRUE(anim->startFromCurrent());
    EXPECT_FLOAT_EQ(anim->startValue(), 1.0f);
    EXPECT_FLOAT_EQ(anim->stopValue(), -2.0f);
    // Trigger conditions are expected back as the same text, including the value after the equals
    // sign.
    EXPECT_EQ(anim->trigger(), QStringLiteral("IsMouseOver=true"));
    EXPECT_EQ(anim->triggerInverse(), QStringLiteral("IsMouseOver=false"));
    // Loop, the triggers and the other settings must not switch the animation on by themselves.
    EXPECT_FALSE(anim->isEnabled());
}

} // namespace
} // namespace tk::test
