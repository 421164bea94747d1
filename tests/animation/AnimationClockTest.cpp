// The shared animation clock: its interval, the order of a tick, animations joining and leaving
// in the middle of a tick, failures during a tick and the real timer.

#include "AnimationTestObjects.h"

#include "toolkit/animation/FloatAnimation.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace tk::test {
namespace {

// Drives the shared clock with hand-set time and reads back the writes a probe recorded. A fixture
// test enables animations under the probe, which writes a start value at once unless there is a
// delay, and then advances time, which ticks once. The recorded order and values show which
// animations a tick reached. The clock is one shared instance, so the fixture clears its exception
// handler after a test. The last test stands outside the fixture, because it needs the event loop
// instead of hand-set time.
class AnimationClockTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerAnimationTestClasses(); }
    // The handler one test installs captures a local vector by reference; left in place, a later
    // failing tick would call into a destroyed object.
    void TearDown() override { AnimationClock::setExceptionHandler(nullptr); }

    // Returns the animation still disabled, so a caller can set a delay or callback before it
    // starts. Going from 0 to 10 in one second, a run writes ten times its elapsed seconds: 0.25 s
    // gives 2.5.
    TFloatAnimation* make(const QString& path, float seconds = 1.0f)
    {
        auto* a = new TFloatAnimation(&probe);
        a->setParent(&probe);
        a->setPropertyName(path);
        a->setStartValue(0.0f);
        a->setStopValue(10.0f);
        a->setDuration(seconds);
        return a;
    }

    [[nodiscard]] QStringList writeOrder() const
    {
        QStringList names;
        for (const Write& w : probe.writes())
            names << w.property;
        return names;
    }

    // Declared before the probe and so destroyed after it: the clock's time source captures this
    // object and must stay valid while the probe goes away.
    ManualTime time;
    TAnimProbe probe;
};

TEST_F(AnimationClockTest, ticks_every_thirty_milliseconds_at_thirty_frames_a_second)
{
    EXPECT_EQ(AnimationClock::kFrameRate, 30);
    EXPECT_EQ(AnimationClock::kIntervalMs, 30);
}

TEST_F(AnimationClockTest, a_tick_advances_in_the_reverse_of_the_joining_order)
{
    make(QStringLiteral("RotationAngle.X"))->setEnabled(true);
    make(QStringLiteral("RotationAngle.Z"))->setEnabled(true);
    make(QStringLiteral("Position.Z"))->setEnabled(true);
    EXPECT_EQ(writeOrder(), (QStringList{"RotationAngle.X", "RotationAngle.Z", "Position.Z"})) << "start values in switching order";
    probe.clearWrites();
    time.advance(0.1);
    EXPECT_EQ(writeOrder(), (QStringList{"Position.Z", "RotationAngle.Z", "RotationAngle.X"}));
}

TEST_F(AnimationClockTest, rejoining_moves_an_animation_to_the_front_of_a_tick)
{
    TFloatAnimation* first = make(QStringLiteral("RotationAngle.X"));
    first->setEnabled(true);
    make(QStringLiteral("Position.Z"))->setEnabled(true);
    first->setEnabled(false);
    // Leaving and joining again makes this the latest to join, and a tick starts with the latest.
    first->setEnabled(true);
    // The two switches have just written 10 and 0; without this they would precede the tick's own
    // writes.
    probe.clearWrites();
    time.advance(0.1);
    EXPECT_EQ(writeOrder(), (QStringList{"RotationAngle.X", "Position.Z"}));
}

TEST_F(AnimationClockTest, counts_waiting_and_running_animations_and_runs_its_timer_only_then)
{
    TFloatAnimation* waiting = make(QStringLiteral("RotationAngle.X"));
    waiting->setDelay(5.0f);
    waiting->setEnabled(true);
    TFloatAnimation* running = make(QStringLiteral("Position.Z"));
    running->setEnabled(true);
    EXPECT_EQ(AnimationClock::instance().runningCount(), 2);
    EXPECT_TRUE(AnimationClock::instance().isActive());
    running->setEnabled(false);
    // The animation still in its delay keeps the clock going, because ticks count the delay down.
    EXPECT_EQ(AnimationClock::instance().runningCount(), 1);
    delete waiting;
    EXPECT_EQ(AnimationClock::instance().runningCount(), 0) << "a destroyed animation leaves the clock";
    EXPECT_FALSE(AnimationClock::instance().isActive());
}

TEST_F(AnimationClockTest, idle_time_before_a_start_does_not_count)
{
    time.advance(50.0);
    TFloatAnimation* a = make(QStringLiteral("Position.Z"));
    time.advance(7.0);
    a->setEnabled(true);
    // Only 0.25 s belongs to the run. Had the 7 s before the start counted, the value would
    // already be 10.
    time.advance(0.25);
    EXPECT_FLOAT_EQ(probe.value(QStringLiteral("Position.Z")), 2.5f);
}

TEST_F(AnimationClockTest, an_animation_started_during_a_tick_is_advanced_from_the_next_one)
{
    TFloatAnimation* a = make(QStringLiteral("RotationAngle.X"));
    TFloatAnimation* late = make(QStringLiteral("Position.Z"));
    a->setEnabled(true);
    // Runs inside the tick, so the second animation joins while the clock is still going through
    // its list.
    a->setOnProcess([late](TComponent*) { late->setEnabled(true); });
    time.advance(0.25);
    EXPECT_EQ(probe.writesOf(QStringLiteral("Position.Z")), std::vector<float>{0.0f}) << "only its start value";
    a->setOnProcess(nullptr);
    time.advance(0.25);
    // One step of 0.25 s gives 2.5; a step in the earlier tick as well would have made it 5.
    EXPECT_FLOAT_EQ(probe.value(QStringLiteral("Position.Z")), 2.5f);
}

TEST_F(AnimationClockTest, an_animation_stopped_during_a_tick_is_not_advanced_in_it)
{
    TFloatAnimation* early = make(QStringLiteral("RotationAngle.X"));
    TFloatAnimation* later = make(QStringLiteral("Position.Z"));
    early->setEnabled(true);
    later->setEnabled(true);
    // The later one comes first in a tick and switches the earlier one off.
    later->setOnProcess([early](TComponent*) { early->setEnabled(false); });
    probe.clearWrites();
    time.advance(0.25);
    // The callback runs after its own animation's write, so Position.Z comes first. The second
    // entry comes from switching off, not from a step, which would have written 2.5.
    EXPECT_EQ(writeOrder(), (QStringList{"Position.Z", "RotationAngle.X"}));
    EXPECT_EQ(probe.writesOf(QStringLiteral("RotationAngle.X")), std::vector<float>{10.0f}) << "its stop value, no step";
    EXPECT_FALSE(AnimationClock::instance().contains(early));
}

TEST_F(AnimationClockTest, an_animation_destroyed_during_a_tick_is_not_touched)
{
    TFloatAnimation* early = make(QStringLiteral("RotationAngle.X"));
    TFloatAnimation* later = make(QStringLiteral("Position.Z"));
    early->setEnabled(true);
    later->setEnabled(true);
    // Captured by reference so that the pointer can be cleared after the delete, which makes
    // another call harmless.
    later->setOnProcess([&early](TComponent*) {
        delete early;
        early = nullptr;
    });
    probe.clearWrites();
    time.advance(0.25);
    EXPECT_EQ(writeOrder(), QStringList{"Position.Z"});
    EXPECT_EQ(AnimationClock::instance().runningCount(), 1);
    later->setOnProcess(nullptr);
    time.advance(0.25);
    EXPECT_FLOAT_EQ(probe.value(QStringLiteral("Position.Z")), 5.0f);
}

TEST_F(AnimationClockTest, a_failing_write_goes_to_the_handler_and_the_tick_goes_on)
{
    std::vector<QString> messages;
    AnimationClock::setExceptionHandler([&messages](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const Exception& e) {
            messages.push_back(e.message());
        }
    });
    TFloatAnimation* fine = make(QStringLiteral("Position.Z"));
    fine->setEnabled(true);
    // Joins last and is therefore advanced first, so a step of the other animation proves that the
    // tick continues past the exception.
    TFloatAnimation* failing = make(QStringLiteral("Explode"));
    failing->setDelay(0.05f); // nothing is written at the start, so the start cannot fail
    failing->setEnabled(true);
    // This tick only uses up the 0.05 s delay and writes nothing; the write that throws comes with
    // the next one.
    EXPECT_NO_THROW(time.advance(0.1));
    EXPECT_TRUE(messages.empty());
    EXPECT_NO_THROW(time.advance(0.15));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), QStringLiteral("the property refused the value"));
    EXPECT_FLOAT_EQ(probe.value(QStringLiteral("Position.Z")), 2.5f) << "the other animation still advanced";
}

TEST_F(AnimationClockTest, a_failing_write_without_a_handler_does_not_escape_the_tick)
{
    TFloatAnimation* failing = make(QStringLiteral("Explode"));
    failing->setDelay(0.05f);
    failing->setEnabled(true);
    time.advance(0.1);
    EXPECT_NO_THROW(time.advance(0.1));
    // The exception does not end the run: the animation stays on the clock.
    EXPECT_TRUE(failing->isRunning());
}

TEST(AnimationClockTimer, the_timer_of_the_event_loop_drives_a_run_to_its_end)
{
    // This test belongs to another suite, so the fixture's registration cannot be relied on when
    // it runs alone.
    registerAnimationTestClasses();
    AnimationClock::setTimeSource(nullptr);
    TAnimProbe probe;
    auto* a = new TFloatAnimation(&probe);
    a->setParent(&probe);
    a->setPropertyName(QStringLiteral("Position.Z"));
    a->setStopValue(1.0f);
    a->setDuration(0.1f);
    a->setEnabled(true);
    ASSERT_TRUE(AnimationClock::instance().isActive());
    QDeadlineTimer deadline(10000);
    // Ticks arrive through the event loop, so it has to be pumped here. The deadline turns a run
    // that never ends into a failed check instead of a hang.
    while (a->isRunning() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(probe.value(QStringLiteral("Position.Z")), 1.0f);
    EXPECT_GE(probe.writesOf(QStringLiteral("Position.Z")).size(), 2u) << "at least the start and the end";
}

} // namespace
} // namespace tk::test
