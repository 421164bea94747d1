#pragma once

#include <QPointer>

#include <exception>
#include <functional>
#include <vector>

class QTimer;

namespace tk {

class TAnimation;

// The one shared clock of all running animations. It is created when the first animation
// starts and ticks every 30 ms on a timer of the user-interface thread. At each tick it measures
// the seconds since it was created, takes the time since the previous tick and, if any passed,
// advances every running animation by that much, in the reverse of the order they joined.
class AnimationClock {
public:
    // The frame rate the tick interval is derived from.
    static constexpr int kFrameRate = 30;
    // The whole part of 1000 / (frame rate x 10), times 10: 30 ms at 30 frames per second.
    static constexpr int kIntervalMs = (1000 / (kFrameRate * 10)) * 10;

    // The clock, created on first use.
    [[nodiscard]] static AnimationClock& instance();
    // True once the clock has been created (by the first animation that started).
    [[nodiscard]] static bool exists();

    // Replaces the source of the current time in seconds (tests drive time by hand with it);
    // nullptr restores the monotonic clock. The clock starts counting again from the new source.
    static void setTimeSource(std::function<double()> seconds);
    // Receives every exception an animation throws during a tick; the application installs the
    // display of errors. Without a handler the message goes to the warning log.
    static void setExceptionHandler(std::function<void(std::exception_ptr)> handler);

    // One tick, as the timer does it; exceptions never leave it.
    void tick();

    // True while the timer runs, that is while at least one animation is on the clock.
    [[nodiscard]] bool isActive() const;
    // The number of animations on the clock (waiting or running).
    [[nodiscard]] int runningCount() const;
    // Seconds since the clock was created, by the current time source.
    [[nodiscard]] double elapsed() const;

    // An animation starts taking part in the ticks (it is not advanced in a tick already under way).
    void join(TAnimation* animation);
    // An animation stops taking part; safe in the middle of a tick, also for the one being advanced.
    void leave(TAnimation* animation);
    [[nodiscard]] bool contains(const TAnimation* animation) const;

    AnimationClock(const AnimationClock&) = delete;
    AnimationClock& operator=(const AnimationClock&) = delete;

private:
    AnimationClock();
    ~AnimationClock();

    [[nodiscard]] double now() const;
    void ensureTimer();
    void report(std::exception_ptr error) const;
    void sweep();

    std::function<double()> m_source;
    std::function<void(std::exception_ptr)> m_onError;
    double m_origin = 0.0;
    double m_lastTick = 0.0;
    // In joining order. A slot is cleared, not erased, while a tick walks the list.
    std::vector<TAnimation*> m_animations;
    int m_tickDepth = 0;
    QPointer<QTimer> m_timer;
};

} // namespace tk
