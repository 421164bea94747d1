#pragma once

#include "toolkit/animation/Interpolation.h"
#include "toolkit/core/TreeObject.h"
#include "toolkit/core/NotifyEvent.h"
#include "toolkit/visual/Triggers.h"

#include <QString>

namespace tk {

class AnimationClock;

// Base of every animation: it drives a property of the object it is a child of over time.
//
// States: Idle (not running, Enabled false), Waiting (on the clock, the delay not yet run out,
// nothing written), Running (the property follows the animation time) and Finished (ran to its
// end without looping: off the clock, Enabled still true). Setting Enabled from false to true
// starts the animation inside the assignment; from true to false stops it at once, writing its
// end value; setting the value it already has does nothing.
//
// Animation time t runs from 0 to the duration, or, with Inverse on, from the duration down to
// 0; the value written is start + (stop - start) x shaped(t / duration).
class TAnimation : public TTreeObject, public ITriggerFollower {
public:
    explicit TAnimation(TComponent* owner = nullptr);
    ~TAnimation() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TAnimation"); }
    static void registerClass();

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    // From false to true starts the animation (after loading, if it is being loaded); from true
    // to false stops a waiting or running one, which writes its end value once more.
    void setEnabled(bool enabled);

    // Seconds of one run; runs shorter than a millisecond happen at once.
    [[nodiscard]] float duration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    // Seconds between the start and the first value.
    [[nodiscard]] float delay() const { return m_delay; }
    void setDelay(float seconds) { m_delay = seconds; }
    [[nodiscard]] bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    // A looping animation turns round at each end instead of jumping back (no effect without Loop).
    [[nodiscard]] bool autoReverse() const { return m_autoReverse; }
    void setAutoReverse(bool autoReverse) { m_autoReverse = autoReverse; }
    // Runs from the stop value back to the start value.
    [[nodiscard]] bool inverse() const { return m_inverse; }
    void setInverse(bool inverse) { m_inverse = inverse; }
    [[nodiscard]] TInterpolationType interpolation() const { return m_interpolation; }
    void setInterpolation(TInterpolationType type) { m_interpolation = type; }
    [[nodiscard]] TAnimationType animationType() const { return m_animationType; }
    void setAnimationType(TAnimationType type) { m_animationType = type; }
    // Takes the property's current value as the start value each time the animation starts.
    [[nodiscard]] bool startFromCurrent() const { return m_startFromCurrent; }
    void setStartFromCurrent(bool fromCurrent) { m_startFromCurrent = fromCurrent; }

    // Conditions on the holding control's states, "IsMouseOver=true;IsPressed=false": when one of
    // the named states changes and all conditions hold, the animation runs forwards (Trigger)
    // or backwards (TriggerInverse).
    [[nodiscard]] QString trigger() const { return m_trigger; }
    void setTrigger(const QString& conditions) { m_trigger = conditions; }
    [[nodiscard]] QString triggerInverse() const { return m_triggerInverse; }
    void setTriggerInverse(const QString& conditions) { m_triggerInverse = conditions; }
    [[nodiscard]] bool hasTrigger() const { return !m_trigger.isEmpty() || !m_triggerInverse.isEmpty(); }

    // How the animation follows its control's states (the look's triggers).
    void endTriggeredRun() override;
    void followTrigger(const TControl& control, QStringView trigger) override;
    bool startFreeRun() override;

    // Called after each value written, and when a run ends (by itself or by stop()).
    void setOnProcess(TNotifyEvent handler) { m_onProcess = std::move(handler); }
    void setOnFinish(TNotifyEvent handler) { m_onFinish = std::move(handler); }

    // Starts a run from its beginning (also when one is under way); sets Enabled.
    void start();
    // Ends a waiting or running run at once: the property gets the end value of the run (the
    // stop value when running forwards, the start value backwards or while the delay ran).
    void stop();
    // Waiting or running, that is on the animation clock.
    [[nodiscard]] bool isRunning() const { return m_running; }
    // Waiting for the delay to run out.
    [[nodiscard]] bool isWaiting() const { return m_running && m_delayLeft > 0.0; }
    // The shaped fraction of the way from the start value to the stop value, for the present
    // animation time: 0 while waiting.
    [[nodiscard]] double normalizedTime() const;
    // The animation time in seconds (0 to the duration).
    [[nodiscard]] double currentTime() const { return m_time; }

protected:
    // Reads what a run starts from (the current value, with StartFromCurrent).
    virtual void firstFrame() {}
    // Writes the value for normalizedTime() to the driven property.
    virtual void processAnimation() = 0;
    void loaded() override;

private:
    friend class AnimationClock;

    // One tick of the clock: the delay counts down, or the time moves on by delta seconds.
    void advance(double delta);
    void write();

    float m_duration = 0.2f;
    float m_delay = 0.0f;
    TInterpolationType m_interpolation = TInterpolationType::Linear;
    TAnimationType m_animationType = TAnimationType::In;
    QString m_trigger;
    QString m_triggerInverse;
    TNotifyEvent m_onProcess;
    TNotifyEvent m_onFinish;
    double m_time = 0.0;
    double m_delayLeft = 0.0;
    bool m_enabled = false;
    bool m_loop = false;
    bool m_autoReverse = false;
    bool m_inverse = false;
    bool m_startFromCurrent = false;
    bool m_running = false;
    // The direction of the run under way: Inverse, turned round at each end by AutoReverse.
    bool m_backwards = false;
};

} // namespace tk
