// The animation sequences the window relies on: the tilt, push-back and spin of the 3D plane
// switched by one check box, and the pulse of the web link.

#include "AnimationTestObjects.h"

#include "toolkit/animation/FloatAnimation.h"

#include <gtest/gtest.h>

namespace tk::test {
namespace {

// Plays two animation arrangements on recording probes, with time set by hand. The plane tests
// switch a delayed, looping spin and two single moves together, tick to chosen moments and compare
// the pose, the writes and the number of animations on the clock. The link tests switch one
// inverted run off and on and follow its value from 0 to 1. Switching writes at once, so its
// effect is checked without a tick, while the values in between need one.
const QString kTiltX = QStringLiteral("RotationAngle.X");
const QString kSpinZ = QStringLiteral("RotationAngle.Z");
const QString kDepthZ = QStringLiteral("Position.Z");

// The three animations of the plane, in the order the check box handler switches them.
class PlaneSequence : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerAnimationTestClasses(); }

    void SetUp() override
    {
        plane.setValue(kTiltX, -20.0f);
        // Close to 0 but not equal to it, so the exact 0 written on checking can be told from this
        // resting value.
        plane.setValue(kDepthZ, 2.07744074032234e-6f);
        plane.setValue(kSpinZ, 0.0f);
        // The pose set above was recorded too and would otherwise show up in the write lists the
        // tests compare.
        plane.clearWrites();
        spin = make(kSpinZ, 0.0f, 360.0f, 8.0f);
        // Equal to the duration of the tilt, so the tick that ends the tilt also ends this wait.
        spin->setDelay(1.2f);
        spin->setLoop(true);
        tilt = make(kTiltX, -20.0f, -60.0f, 1.2f);
        depth = make(kDepthZ, 0.0f, 5.0f, 1.2f);
    }

    // Leaves the animation disabled and its interpolation at the default. The expected values
    // follow a straight line: halfway from -20 to -60 is -40.
    TFloatAnimation* make(const QString& path, float from, float to, float seconds)
    {
        auto* a = new TFloatAnimation(&plane);
        a->setParent(&plane);
        a->setPropertyName(path);
        a->setStartValue(from);
        a->setStopValue(to);
        a->setDuration(seconds);
        return a;
    }

    // What the check box's change handler does.
    void setChecked(bool checked)
    {
        spin->setEnabled(checked);
        tilt->setEnabled(checked);
        depth->setEnabled(checked);
    }

    [[nodiscard]] float value(const QString& path) const { return plane.value(path); }

    // The delay and the durations are stored as 32-bit floats; the tilt ends and the spin
    // starts at exactly that time.
    const double tiltEnd = double{1.2f};

    // Outlives the plane, since members are destroyed in reverse order; the clock reads its time
    // through this object.
    ManualTime time;
    TAnimProbe plane;
    TFloatAnimation* spin = nullptr;
    TFloatAnimation* tilt = nullptr;
    TFloatAnimation* depth = nullptr;
};

TEST_F(PlaneSequence, checking_writes_the_start_pose_at_once_and_the_spin_waits)
{
    setChecked(true);
    EXPECT_EQ(plane.writesOf(kTiltX), std::vector<float>{-20.0f});
    EXPECT_EQ(plane.writesOf(kDepthZ), std::vector<float>{0.0f});
    EXPECT_TRUE(plane.writesOf(kSpinZ).empty());
    EXPECT_TRUE(spin->isWaiting());
    // The spin writes nothing yet but is counted, because the clock has to run its delay down.
    EXPECT_EQ(AnimationClock::instance().runningCount(), 3);
}

TEST_F(PlaneSequence, halfway_through_the_tilt)
{
    setChecked(true);
    time.tickAt(0.6);
    // Half of 1.2 s gives -20 - 40 * 0.5 = -40. The stored duration is a rounded float, hence the
    // tolerance.
    EXPECT_NEAR(value(kTiltX), -40.0f, 1e-4);
    EXPECT_NEAR(value(kDepthZ), 2.5f, 1e-5);
    EXPECT_TRUE(plane.writesOf(kSpinZ).empty());
}

TEST_F(PlaneSequence, after_the_tilt_the_plane_rests_and_the_spin_begins)
{
    setChecked(true);
    time.tickAt(0.6);
    time.tickAt(tiltEnd);
    // Compared exactly, because the end of a run writes the stop value itself and not an
    // interpolated one.
    EXPECT_EQ(value(kTiltX), -60.0f);
    EXPECT_EQ(value(kDepthZ), 5.0f);
    EXPECT_FALSE(tilt->isRunning());
    EXPECT_TRUE(tilt->isEnabled());
    EXPECT_FALSE(depth->isRunning());
    EXPECT_TRUE(spin->isRunning());
    EXPECT_FALSE(spin->isWaiting());
    EXPECT_TRUE(plane.writesOf(kSpinZ).empty()) << "the spin writes its first value at the next tick";

    time.tickAt(tiltEnd + 2.0);
    // 2 s of an 8 s turn is a quarter of 360.
    EXPECT_FLOAT_EQ(value(kSpinZ), 90.0f);
    time.tickAt(tiltEnd + 8.0);
    EXPECT_EQ(value(kSpinZ), 0.0f) << "a full turn starts again from 0";
    EXPECT_TRUE(spin->isRunning());
    time.tickAt(tiltEnd + 9.0);
    EXPECT_FLOAT_EQ(value(kSpinZ), 45.0f);
    // The three writes are -20 at the start, -40 halfway and -60 at the end.
    EXPECT_EQ(plane.writesOf(kTiltX).size(), 3u) << "the finished tilt writes nothing more";
}

TEST_F(PlaneSequence, thirty_millisecond_ticks_reach_the_same_pose)
{
    setChecked(true);
    double t = 0.0;
    float previousTilt = value(kTiltX);
    // Goes past 1.2 s on purpose: the last tick falls at about 1.26 s, when the tilt is over and
    // the spin's delay has run out.
    while (t < 1.25) {
        t += 0.03;
        time.tickAt(t);
        // Equality is allowed because the value stays at -60 in ticks after the tilt has ended.
        EXPECT_LE(value(kTiltX), previousTilt) << "the tilt only goes back";
        previousTilt = value(kTiltX);
    }
    EXPECT_EQ(value(kTiltX), -60.0f);
    EXPECT_EQ(value(kDepthZ), 5.0f);
    EXPECT_TRUE(spin->isRunning());
    EXPECT_FALSE(spin->isWaiting());
}

TEST_F(PlaneSequence, unchecking_while_spinning_jumps_the_spin_to_a_full_turn)
{
    setChecked(true);
    time.tickAt(tiltEnd);
    time.tickAt(tiltEnd + 2.0);
    const std::size_t tiltWrites = plane.writesOf(kTiltX).size();
    const std::size_t depthWrites = plane.writesOf(kDepthZ).size();
    setChecked(false);
    // The spin stood at 90; switching off a running animation writes its stop value without
    // waiting for a tick.
    EXPECT_EQ(value(kSpinZ), 360.0f);
    EXPECT_EQ(value(kTiltX), -60.0f);
    EXPECT_EQ(value(kDepthZ), 5.0f);
    EXPECT_EQ(plane.writesOf(kTiltX).size(), tiltWrites) << "the finished tilt is not undone";
    EXPECT_EQ(plane.writesOf(kDepthZ).size(), depthWrites);
    EXPECT_EQ(AnimationClock::instance().runningCount(), 0);
}

TEST_F(PlaneSequence, unchecking_during_the_tilt_ends_it_and_the_spin_never_starts)
{
    setChecked(true);
    time.tickAt(0.6);
    setChecked(false);
    EXPECT_EQ(value(kTiltX), -60.0f);
    EXPECT_EQ(value(kDepthZ), 5.0f);
    EXPECT_EQ(plane.writesOf(kSpinZ), std::vector<float>{0.0f}) << "the waiting spin writes its start value";
    const std::size_t writes = plane.writes().size();
    // Both times lie well beyond the 1.2 s delay, so a countdown left on the clock would show up
    // as a new write.
    time.tickAt(5.0);
    time.tickAt(20.0);
    EXPECT_EQ(plane.writes().size(), writes);
    EXPECT_FALSE(spin->isRunning());
}

TEST_F(PlaneSequence, checking_again_starts_the_whole_sequence_over)
{
    setChecked(true);
    time.tickAt(tiltEnd);
    time.tickAt(tiltEnd + 2.0);
    setChecked(false);
    // Ticks with nothing running, so the second sequence has to count from 10 s and not from the
    // earlier run.
    time.tickAt(10.0);
    setChecked(true);
    EXPECT_EQ(value(kTiltX), -20.0f);
    EXPECT_EQ(value(kDepthZ), 0.0f);
    EXPECT_EQ(value(kSpinZ), 360.0f) << "the spin waits again and writes nothing yet";
    EXPECT_TRUE(spin->isWaiting());
    time.tickAt(10.6);
    EXPECT_NEAR(value(kTiltX), -40.0f, 1e-4);
    time.tickAt(11.5); // past the delay: the spin begins here, the time beyond it is dropped
    EXPECT_EQ(value(kTiltX), -60.0f);
    EXPECT_TRUE(spin->isRunning());
    EXPECT_FALSE(spin->isWaiting());
    time.tickAt(15.5);
    // 4 s after the spin began is half a turn. Had the 0.3 s beyond the delay been carried over,
    // this would be 193.5.
    EXPECT_FLOAT_EQ(value(kSpinZ), 180.0f);
}

TEST_F(PlaneSequence, several_changes_within_one_tick_each_write_and_the_last_decides)
{
    setChecked(true);
    time.tickAt(0.6);
    plane.clearWrites();
    setChecked(false);
    setChecked(true);
    setChecked(false);
    setChecked(true);
    EXPECT_EQ(plane.writesOf(kTiltX), (std::vector<float>{-60.0f, -20.0f, -60.0f, -20.0f}));
    EXPECT_EQ(plane.writesOf(kDepthZ), (std::vector<float>{5.0f, 0.0f, 5.0f, 0.0f}));
    // Only the two uncheckings write here: a spin switched off while waiting writes its start
    // value, and switching it on again just restarts the delay.
    EXPECT_EQ(plane.writesOf(kSpinZ), (std::vector<float>{0.0f, 0.0f}));
    // Switching repeatedly must not put an animation on the clock twice.
    EXPECT_EQ(AnimationClock::instance().runningCount(), 3);
    time.tickAt(1.2);
    EXPECT_NEAR(value(kTiltX), -40.0f, 1e-4) << "the run restarted at the last change";

    setChecked(false);
    setChecked(true);
    setChecked(false);
    EXPECT_EQ(AnimationClock::instance().runningCount(), 0);
    EXPECT_EQ(value(kTiltX), -60.0f);
}

// The web link's pulse: scale 1 -> 0 run inverted over 0.3 s.
class LinkPulse : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerAnimationTestClasses(); }

    void SetUp() override
    {
        label.setValue(QStringLiteral("Scale.X"), 1.0f);
        label.clearWrites();
        pulse = new TFloatAnimation(&label);
        pulse->setParent(&label);
        pulse->setPropertyName(QStringLiteral("Scale.X"));
        pulse->setStartValue(1.0f);
        pulse->setStopValue(0.0f);
        pulse->setDuration(0.3f);
        // Swaps the ends of the run: enabling writes the stop value 0, and the run finishes on the
        // start value 1.
        pulse->setInverse(true);
        // Has no effect without a loop, so the pulse still ends after one pass.
        pulse->setAutoReverse(true);
    }

    // What a click on the link does to the animation.
    void click()
    {
        pulse->setEnabled(false);
        pulse->setEnabled(true);
    }

    [[nodiscard]] float scale() const { return label.value(QStringLiteral("Scale.X")); }

    ManualTime time;
    TAnimProbe label;
    TFloatAnimation* pulse = nullptr;
};

TEST_F(LinkPulse, collapses_at_the_click_grows_with_time_and_ends_at_exactly_one)
{
    click();
    EXPECT_EQ(scale(), 0.0f);
    int steps = 0;
    double tau = 0.0;
    while (pulse->isRunning()) {
        tau += 0.03;
        time.tickAt(tau);
        ++steps;
        // The last tick may land past 0.3 s, where the value stays at 1 while tau / 0.3 goes on
        // growing.
        if (pulse->isRunning()) {
            EXPECT_NEAR(scale(), tau / 0.3, 1e-5) << "at " << tau << " s";
        }
        ASSERT_LT(steps, 20) << "the pulse must end by itself";
    }
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_GE(steps, 10);
    // Ten steps of 0.03 s make 0.3 s, but rounding in the sum and in the float duration can leave
    // the tenth just short of the end.
    EXPECT_LE(steps, 11);
    EXPECT_TRUE(pulse->isEnabled()) << "a pulse that ended by itself stays enabled";
    time.tickAt(tau + 1.0);
    EXPECT_EQ(scale(), 1.0f) << "it neither reverses nor repeats";
}

TEST_F(LinkPulse, a_second_click_restarts_the_pulse_from_zero)
{
    click();
    time.tickAt(0.15);
    EXPECT_NEAR(scale(), 0.5f, 1e-5);
    label.clearWrites();
    click();
    EXPECT_EQ(label.writesOf(QStringLiteral("Scale.X")), (std::vector<float>{1.0f, 0.0f}))
        << "disabling ends the running pulse at 1, enabling collapses the label again";
    time.tickAt(0.25);
    // The second pulse began at 0.15 s, so 0.1 s of its 0.3 s have passed.
    EXPECT_NEAR(scale(), 0.1f / 0.3f, 1e-5);
}

TEST_F(LinkPulse, a_click_after_a_finished_pulse_starts_a_new_one)
{
    click();
    time.tickAt(1.0);
    EXPECT_EQ(scale(), 1.0f);
    click();
    EXPECT_EQ(scale(), 0.0f);
    EXPECT_TRUE(pulse->isRunning());
}

} // namespace
} // namespace tk::test
