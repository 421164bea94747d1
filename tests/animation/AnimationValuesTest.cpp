// What animations write: the shaping curves, colours channel by channel, property paths, and
// the rectangle and key animations.

#include "AnimationTestObjects.h"

#include "toolkit/animation/ColorAnimation.h"
#include "toolkit/animation/ColorKeyAnimation.h"
#include "toolkit/animation/FloatAnimation.h"
#include "toolkit/animation/FloatKeyAnimation.h"
#include "toolkit/animation/Interpolation.h"
#include "toolkit/animation/PropertyPath.h"
#include "toolkit/animation/RectAnimation.h"

#include <gtest/gtest.h>

#include <string>

namespace tk::test {
namespace {

// Checks the values animations put into a property, first as pure functions and then through
// running animations. Tables drive interpolate and interpolateColor directly, while the
// AnimationValues tests attach an animation to a probe, enable it, move a manual clock and read
// back what the probe received. The path tests take the step in between, from a dotted name to an
// object and an accessor. In the clock-driven tests the order matters: names, values and keys are
// set before setEnabled, because enabling can write the start value at once.
struct Curve {
    const char* name;
    TInterpolationType type;
    // The "in" curve halfway, where a closed form is simple enough to state.
    double inAtHalf;
};

// Each value is the curve's usual formula worked out at t = 0.5: exponential is 2^(10 * (0.5 - 1))
// = 1/32. Elastic and back dip below zero here, to -1/64 and about -0.0877, so a curve's output is
// not confined to 0..1. Bounce comes from its out form, 1 - 0.765625 = 0.234375.
const Curve kCurves[] = {
    {"Linear", TInterpolationType::Linear, 0.5},
    {"Quadratic", TInterpolationType::Quadratic, 0.25},
    {"Cubic", TInterpolationType::Cubic, 0.125},
    {"Quartic", TInterpolationType::Quartic, 0.0625},
    {"Quintic", TInterpolationType::Quintic, 0.03125},
    {"Sinusoidal", TInterpolationType::Sinusoidal, 1.0 - std::cos(std::numbers::pi / 4.0)},
    {"Exponential", TInterpolationType::Exponential, 1.0 / 32.0},
    {"Circular", TInterpolationType::Circular, 1.0 - std::sqrt(0.75)},
    {"Elastic", TInterpolationType::Elastic, -1.0 / 32.0 * std::sin((-0.5 - 0.075) * 2.0 * std::numbers::pi / 0.3)},
    {"Back", TInterpolationType::Back, 0.125 * 2.70158 - 0.25 * 1.70158},
    {"Bounce", TInterpolationType::Bounce, 1.0 - (7.5625 * (0.5 - 1.5 / 2.75) * (0.5 - 1.5 / 2.75) + 0.75)},
};

class Curves : public ::testing::TestWithParam<Curve> {};

TEST_P(Curves, start_at_zero_end_at_one_and_mirror_between_in_and_out)
{
    const Curve& c = GetParam();
    for (TAnimationType kind : {TAnimationType::In, TAnimationType::Out, TAnimationType::InOut}) {
        // The ends are compared exactly, so that a run begins and finishes on its precise values.
        // The bare exponential formula would give 2^-10 at 0, not 0.
        EXPECT_EQ(interpolate(c.type, kind, 0.0), 0.0);
        EXPECT_EQ(interpolate(c.type, kind, 1.0), 1.0);
    }
    EXPECT_NEAR(interpolate(c.type, TAnimationType::In, 0.5), c.inAtHalf, 1e-12);
    for (double t : {0.1, 0.3, 0.5, 0.8}) {
        // Out is In turned around both axes: for quadratic at 0.1, 1 - 0.9 * 0.9 = 0.19.
        EXPECT_NEAR(interpolate(c.type, TAnimationType::Out, t), 1.0 - interpolate(c.type, TAnimationType::In, 1.0 - t), 1e-12)
            << "at " << t;
        // InOut squeezes the In curve into the first half of time and of distance. Halving t keeps
        // the argument at 0.4 or below; for quadratic at t = 0.8, InOut(0.4) = 0.64 / 2 = 0.32.
        EXPECT_NEAR(interpolate(c.type, TAnimationType::InOut, t / 2.0), interpolate(c.type, TAnimationType::In, t) / 2.0, 1e-12)
            << "first half at " << t;
    }
    EXPECT_NEAR(interpolate(c.type, TAnimationType::InOut, 0.5), 0.5, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Interpolation, Curves, ::testing::ValuesIn(kCurves),
                         [](const ::testing::TestParamInfo<Curve>& info) { return std::string(info.param.name); });

TEST(LinearInterpolation, is_the_time_fraction_itself_for_every_kind)
{
    for (TAnimationType kind : {TAnimationType::In, TAnimationType::Out, TAnimationType::InOut}) {
        // Exact equality holds only if the fraction passes through untouched: computing Out as 1 -
        // (1 - t) already turns 0.1 into 0.09999999999999998.
        for (double t : {1.0 / 3.0, 0.1, 0.7, 0.999})
            EXPECT_EQ(interpolate(TInterpolationType::Linear, kind, t), t);
    }
}

struct ColorStep {
    const char* name;
    AlphaColor start;
    AlphaColor stop;
    double t;
    AlphaColor expected;
};

// The change of a channel is cut toward zero before it is added to the start. In the row with
// opposite directions at 0.25, alpha rises by 4 from 0x10 to 0x14, red falls by 63.75 cut to 63,
// giving 0xC0, and green rises by 63 to 0x3F.
const ColorStep kColorSteps[] = {
    {"half_way_up", 0xFF505050u, 0xFF707070u, 0.5, 0xFF606060u},
    {"rising_fractions_are_cut_off", 0xFF505050u, 0xFF707070u, 0.3, 0xFF595959u}, // 9.6 -> 9
    {"falling_fractions_are_cut_toward_the_start", 0xFF707070u, 0xFF404040u, 0.3, 0xFF626262u}, // -14.4 -> -14
    {"each_channel_moves_on_its_own", 0x00F5AB28u, 0xFFF5AB28u, 0.5, 0x7FF5AB28u},
    {"channels_in_opposite_directions", 0x10FF0080u, 0x2000FF80u, 0.25, 0x14C03F80u},
    {"the_start", 0xFF505050u, 0xFF707070u, 0.0, 0xFF505050u},
    {"the_end", 0xFF707070u, 0xFF404040u, 1.0, 0xFF404040u},
};

class ColorSteps : public ::testing::TestWithParam<ColorStep> {};

TEST_P(ColorSteps, move_each_channel_with_truncation)
{
    const ColorStep& s = GetParam();
    EXPECT_EQ(interpolateColor(s.start, s.stop, s.t), s.expected);
}

INSTANTIATE_TEST_SUITE_P(Colors, ColorSteps, ::testing::ValuesIn(kColorSteps),
                         [](const ::testing::TestParamInfo<ColorStep>& info) { return std::string(info.param.name); });

class AnimationValues : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerAnimationTestClasses(); }

    // Builds an animation with the holder as its constructor argument and hangs it under the
    // object whose property it will write. With a duration of one second, the seconds passed to
    // time.advance are also the fraction of the run.
    template <class A>
    A* add(TTreeObject& parent)
    {
        auto* a = new A(&holder);
        a->setParent(&parent);
        a->setDuration(1.0f);
        return a;
    }

    ManualTime time;
    TComponent holder;
    TAnimProbe probe;
};

TEST_F(AnimationValues, a_colour_animation_truncates_each_channel_at_half_time)
{
    auto* a = add<TColorAnimation>(probe);
    a->setPropertyName(QStringLiteral("Fill.color"));
    a->setStartValue(0xFF505050u);
    a->setStopValue(0xFF707070u);
    a->setDuration(0.2f);
    a->setEnabled(true);
    EXPECT_EQ(probe.color(), 0xFF505050u);
    // The duration is a float, slightly above 0.2, so its half is taken from the same float to
    // land on exactly 0.5. With 0.1 the step of 32 would come to 15.99999 and be cut to 15.
    time.advance(double{0.2f} / 2.0);
    EXPECT_EQ(probe.color(), 0xFF606060u);
    time.advance(0.2);
    EXPECT_EQ(probe.color(), 0xFF707070u);
    EXPECT_FALSE(a->isRunning());
}

TEST_F(AnimationValues, a_shaped_float_animation_follows_its_curve)
{
    auto* a = add<TFloatAnimation>(probe);
    a->setPropertyName(QStringLiteral("Opacity"));
    a->setStartValue(2.0f);
    a->setStopValue(6.0f);
    a->setInterpolation(TInterpolationType::Quadratic);
    a->setEnabled(true);
    time.advance(0.5);
    EXPECT_FLOAT_EQ(probe.value(QStringLiteral("Opacity")), 3.0f);
    // Changing the kind mid-run takes effect at the next step and keeps the elapsed time: at 0.75
    // the Out curve gives 1 - 0.25 * 0.25 = 0.9375, hence 5.75.
    a->setAnimationType(TAnimationType::Out);
    time.advance(0.25);
    EXPECT_FLOAT_EQ(probe.value(QStringLiteral("Opacity")), 2.0f + 4.0f * (1.0f - 0.0625f));
}

TEST_F(AnimationValues, start_from_current_takes_the_value_the_property_has)
{
    probe.setValue(QStringLiteral("Position.Z"), 7.0f);
    auto* a = add<TFloatAnimation>(probe);
    a->setPropertyName(QStringLiteral("Position.Z"));
    a->setStartValue(-100.0f);
    a->setStopValue(9.0f);
    a->setStartFromCurrent(true);
    a->setEnabled(true);
    EXPECT_EQ(probe.value(QStringLiteral("Position.Z")), 7.0f) << "no jump at the start";
    time.advance(0.5);
    EXPECT_FLOAT_EQ(probe.value(QStringLiteral("Position.Z")), 8.0f);
}

TEST_F(AnimationValues, start_from_current_after_a_delay_reads_when_the_run_begins)
{
    probe.setValue(QStringLiteral("Position.Z"), 1.0f);
    auto* a = add<TFloatAnimation>(probe);
    a->setPropertyName(QStringLiteral("Position.Z"));
    a->setStopValue(5.0f);
    a->setDelay(0.5f);
    a->setStartFromCurrent(true);
    a->setEnabled(true);
    // The property changes while the delay is still running. A start value read on enabling would
    // be 1 and give 3 halfway; reading it when the delay is over gives (3 + 5) / 2 = 4.
    probe.setValue(QStringLiteral("Position.Z"), 3.0f);
    time.advance(0.5);
    time.advance(0.5);
    EXPECT_FLOAT_EQ(probe.value(QStringLiteral("Position.Z")), 4.0f);
}

TEST_F(AnimationValues, a_path_that_resolves_to_nothing_leaves_the_animation_harmless)
{
    // The paths fail for different reasons, among them an unknown name, a step above a probe that
    // has no parent, and a colour property given to a float animation.
    for (const char* path : {"Nowhere.X", "", "Parent.Parent.Opacity", "Fill.Color"}) {
        probe.clearWrites();
        auto* a = add<TFloatAnimation>(probe);
        a->setPropertyName(QLatin1String(path));
        a->setStopValue(1.0f);
        a->setEnabled(true);
        time.advance(0.5);
        time.advance(1.0);
        EXPECT_TRUE(probe.writes().empty()) << path;
        EXPECT_FALSE(a->isRunning()) << path << ": the run still ends by itself";
        delete a;
    }
}

TEST_F(AnimationValues, an_animation_without_a_parent_writes_nothing_and_still_runs)
{
    auto* a = new TFloatAnimation(&holder);
    a->setPropertyName(QStringLiteral("Opacity"));
    a->setEnabled(true);
    EXPECT_TRUE(a->isRunning());
    time.advance(2.0);
    EXPECT_FALSE(a->isRunning());
}

TEST_F(AnimationValues, a_rect_animation_moves_the_four_sides)
{
    TComponent* root = buildTree(holder, QStringLiteral(
        "object Probe: TAnimProbe\n"
        "  object Anim: TRectAnimation\n"
        "    PropertyName = 'Margins'\n"
        "    StartValue.Left = 0.000000000000000000\n"
        "    StopValue.Left = 10.000000000000000000\n"
        "    StopValue.Top = 20.000000000000000000\n"
        "    StopValue.Right = 30.000000000000000000\n"
        "    StartValue.Bottom = 4.000000000000000000\n"
        "    StopValue.Bottom = 44.000000000000000000\n"
        "    Duration = 1.000000000000000000\n"
        "  end\n"
        "end\n"));
    auto* p = dynamic_cast<TAnimProbe*>(root);
    auto* a = dynamic_cast<TRectAnimation*>(root->findComponent(u"Anim"));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->stopValue().top, 20.0f);
    a->setEnabled(true);
    // StartValue.Top and StartValue.Right are left out of the definition and count as 0, so
    // halfway those sides reach 10 and 15. Bottom runs from 4 to 44 and reaches 24.
    time.advance(0.5);
    EXPECT_FLOAT_EQ(p->value(QStringLiteral("Margins.Left")), 5.0f);
    EXPECT_FLOAT_EQ(p->value(QStringLiteral("Margins.Top")), 10.0f);
    EXPECT_FLOAT_EQ(p->value(QStringLiteral("Margins.Right")), 15.0f);
    EXPECT_FLOAT_EQ(p->value(QStringLiteral("Margins.Bottom")), 24.0f);
}

TEST_F(AnimationValues, a_float_key_animation_interpolates_between_neighbouring_keys)
{
    TComponent* root = buildTree(holder, QStringLiteral(
        "object Probe: TAnimProbe\n"
        "  object Anim: TFloatKeyAnimation\n"
        "    Duration = 1.000000000000000000\n"
        "    Keys = <\n"
        "      item\n"
        "        Key = 0.000000000000000000\n"
        "        Value = 0.000000000000000000\n"
        "      end\n"
        "      item\n"
        "        Key = 0.500000000000000000\n"
        "        Value = 10.000000000000000000\n"
        "      end\n"
        "      item\n"
        "        Key = 1.000000000000000000\n"
        "        Value = 4.000000000000000000\n"
        "      end>\n"
        "    PropertyName = 'Opacity'\n"
        "  end\n"
        "end\n"));
    auto* p = dynamic_cast<TAnimProbe*>(root);
    auto* a = dynamic_cast<TFloatKeyAnimation*>(root->findComponent(u"Anim"));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->keys().size(), 3u);
    a->setEnabled(true);
    EXPECT_EQ(p->value(QStringLiteral("Opacity")), 0.0f);
    time.advance(0.25);
    EXPECT_FLOAT_EQ(p->value(QStringLiteral("Opacity")), 5.0f);
    // At 0.75 the fraction is taken within the second pair of keys, (0.75 - 0.5) / (1 - 0.5) =
    // 0.5, so the value is 10 - 6 * 0.5 = 7.
    time.advance(0.5);
    EXPECT_FLOAT_EQ(p->value(QStringLiteral("Opacity")), 7.0f);
    time.advance(0.5);
    EXPECT_FLOAT_EQ(p->value(QStringLiteral("Opacity")), 4.0f);
}

TEST_F(AnimationValues, a_colour_key_animation_moves_between_its_keys)
{
    auto* a = add<TColorKeyAnimation>(probe);
    a->setPropertyName(QStringLiteral("Fill.Color"));
    a->setKeys({{0.0f, 0xFF000000u}, {0.5f, 0xFF804020u}, {1.0f, 0x00804020u}});
    a->setEnabled(true);
    time.advance(0.25);
    EXPECT_EQ(probe.color(), 0xFF402010u);
    time.advance(0.5);
    EXPECT_EQ(probe.color(), 0x80804020u) << "alpha falls by 127 of 255: -127.5 cut toward zero";
}

TEST_F(AnimationValues, keys_that_do_not_enclose_the_time_write_nothing)
{
    auto* a = add<TFloatKeyAnimation>(probe);
    a->setPropertyName(QStringLiteral("Opacity"));
    a->setKeys({{0.5f, 1.0f}, {1.0f, 2.0f}});
    a->setEnabled(true);
    time.advance(0.25);
    // At 0.25 there is no key at or before the time, so there is nothing to interpolate from. Not
    // even enabling the animation writes a value.
    EXPECT_TRUE(probe.writes().empty());
    time.advance(0.5);
    EXPECT_FLOAT_EQ(probe.value(QStringLiteral("Opacity")), 1.5f);
}

class PropertyPaths : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerAnimationTestClasses(); }
    TAnimProbe outer;
    TAnimProbe inner;
    void SetUp() override { inner.setParent(&outer); }
};

TEST_F(PropertyPaths, names_compare_without_case)
{
    auto target = resolveFloat(inner, u"position.x");
    EXPECT_FALSE(target) << "the probe has no Position.X";
    auto z = resolveFloat(inner, u"POSITION.z");
    ASSERT_TRUE(z);
    EXPECT_EQ(z->object, &inner);
    // A resolved target pairs the object with an accessor; the write needs both, as the accessor
    // is told which object to act on.
    z->access->setFloat(*z->object, 4.0f);
    EXPECT_EQ(inner.value(QStringLiteral("Position.Z")), 4.0f);
}

TEST_F(PropertyPaths, a_leading_parent_step_goes_one_object_up)
{
    auto target = resolveFloat(inner, u"Parent.Opacity");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->object, &outer);
    auto color = resolveColor(inner, u"parent.Fill.Color");
    ASSERT_TRUE(color);
    EXPECT_EQ(color->object, &outer);
    EXPECT_FALSE(resolveFloat(inner, u"Parent.Parent.Opacity")) << "the outer probe has no parent";
}

TEST_F(PropertyPaths, a_property_of_the_other_kind_does_not_resolve)
{
    // Both properties exist on the probe; the lookup fails because the kind asked for differs. The
    // last check shows that the colour path itself resolves.
    EXPECT_FALSE(resolveFloat(inner, u"Fill.Color"));
    EXPECT_FALSE(resolveColor(inner, u"Opacity"));
    EXPECT_TRUE(resolveColor(inner, u"Fill.color"));
}

} // namespace
} // namespace tk::test
