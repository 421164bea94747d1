/*
 * Carries an animation through its runs. start() sets direction and time and joins the shared
 * AnimationClock, whose ticks come back through advance(); that moves m_time and calls write(),
 * where a subclass's processAnimation() turns normalizedTime() into a property value. Setting
 * Enabled, the end of loading and the control's triggers lead into start(), and a run ends in
 * advance(), in stop() or, when very short, within start() itself. m_running tells whether the
 * animation is on the clock, while m_enabled stays true after a run has ended by itself.
 */
#include "toolkit/animation/Animation.h"

#include "toolkit/animation/AnimationClock.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/styles/TriggerConditions.h"
#include "toolkit/visual/Control.h"

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

// Runs this short are not worth a tick: they are done inside start(), like a jump.
constexpr double kShortestRun = 0.001;

} // namespace

TAnimation::TAnimation(TComponent* owner)
    : TTreeObject(owner)
{
}

TAnimation::~TAnimation()
{
    // Asking exists() first avoids creating a clock just to leave it. stop() would not do here: it
    // calls processAnimation(), and the subclass that implements it is already destroyed.
    if (AnimationClock::exists())
        AnimationClock::instance().leave(this);
}

void TAnimation::setEnabled(bool enabled)
{
    // After a run that ended by itself Enabled is still true, so assigning true again does not
    // replay it; call start(), or set false and then true.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // A stored Enabled = True takes effect in loaded(), once the parent is complete.
    if (isLoading())
        return;
    if (enabled)
        start();
    else
        stop();
}

void TAnimation::loaded()
{
    TTreeObject::loaded();
    if (m_enabled && !m_running)
        start();
}

void TAnimation::start()
{
    // Set directly, because setEnabled(true) would itself call start().
    m_enabled = true;
    m_backwards = m_inverse;
    m_delayLeft = 0.0;
    if (std::abs(m_duration) < kShortestRun) {
        // Done at once: the end value is written and the run is over, whatever the delay.
        if (m_running) {
            AnimationClock::instance().leave(this);
            m_running = false;
        }
        // With a duration of 0.0005 a forward run gets the fraction 0.0005 / 0.0005 = 1, the end
        // value; with 0, normalizedTime() falls back on the direction.
        m_time = m_backwards ? 0.0 : std::max(0.0, double{m_duration});
        firstFrame();
        write();
        m_backwards = m_inverse;
        if (m_onFinish)
            m_onFinish(this);
        return;
    }
    m_time = m_backwards ? double{m_duration} : 0.0;
    if (m_delay > 0.0f)
        m_delayLeft = m_delay;
    m_running = true;
    // join() ignores an animation already on the clock, so a restart keeps its place there and is
    // not advanced twice per tick.
    AnimationClock::instance().join(this);
    if (m_delayLeft <= 0.0) {
        firstFrame();
        write();
    }
}

void TAnimation::stop()
{
    if (!m_running)
        return;
    AnimationClock::instance().leave(this);
    m_running = false;
    // The end of the run as it was started, also when AutoReverse has turned it round since.
    m_backwards = m_inverse;
    m_time = m_backwards ? 0.0 : double{m_duration};
    // While the delay still runs, normalizedTime() is 0: the start value is written.
    write();
    m_delayLeft = 0.0;
    if (m_onFinish)
        m_onFinish(this);
}

double TAnimation::normalizedTime() const
{
    if (m_delayLeft > 0.0)
        return 0.0;
    double fraction;
    if (m_duration > 0.0f)
        fraction = m_time / m_duration;
    else
        fraction = m_backwards ? 0.0 : 1.0;
    // The clamp matters when Duration changes during a run: at time 1.5 with a duration cut to 1,
    // the fraction is 1, not 1.5. Only the input is limited; the shaped result is returned as it
    // comes.
    return interpolate(m_interpolation, m_animationType, std::clamp(fraction, 0.0, 1.0));
}

void TAnimation::advance(double delta)
{
    if (!m_running)
        return;
    if (m_delayLeft > 0.0) {
        // A delay of 0.05 with ticks of 0.03 leaves 0.02, then -0.01, which begins the run. The
        // 0.01 too much is not added to the animation time.
        m_delayLeft -= delta;
        if (m_delayLeft <= 0.0) {
            // The run begins at this tick; its first value is written at the next one.
            m_delayLeft = 0.0;
            // Set again because Duration may have changed during the wait. firstFrame() also waits
            // until now, so a run that starts from the current value reads it after the delay.
            m_time = m_backwards ? double{m_duration} : 0.0;
            firstFrame();
        }
        return;
    }

    const double duration = m_duration;
    bool ended = false;
    if (m_backwards) {
        m_time -= delta;
        if (m_time <= 0.0) {
            m_time = 0.0;
            if (!m_loop)
                ended = true;
            else if (m_autoReverse)
                m_backwards = false;
            else
                m_time = duration; // the time past the end is dropped
        }
    } else {
        m_time += delta;
        // With a duration of 0.2, 0.19 + 0.03 is cut back to 0.2. A plain loop then goes to 0
        // before write(), so this tick writes the start value, not the end value.
        if (m_time >= duration) {
            m_time = duration;
            if (!m_loop)
                ended = true;
            else if (m_autoReverse)
                m_backwards = true;
            else
                m_time = 0.0; // the time past the end is dropped
        }
    }

    if (ended) {
        // Off the clock before writing, so that a failing write is not retried at every tick.
        AnimationClock::instance().leave(this);
        m_running = false;
    }
    write();
    if (ended) {
        // The two differ if AutoReverse had turned the run round before Loop was switched off.
        // OnFinish comes last, so its handler may call start(); the new run is first advanced at
        // the next tick.
        m_backwards = m_inverse;
        if (m_onFinish)
            m_onFinish(this);
    }
}

void TAnimation::write()
{
    processAnimation();
    if (m_onProcess)
        m_onProcess(this);
}

void TAnimation::endTriggeredRun()
{
    if (hasTrigger() && isRunning())
        stop();
}

void TAnimation::followTrigger(const TControl& control, QStringView trigger)
{
    // The changed state must be named in the conditions, so other changes do not restart the run.
    // The inverse conditions go first and win if both sets hold.
    if (namesTrigger(m_triggerInverse, trigger) && conditionsHold(control, m_triggerInverse)) {
        // Must precede start(), which copies Inverse into the direction of the run.
        setInverse(true);
        start();
        return;
    }
    if (namesTrigger(m_trigger, trigger) && conditionsHold(control, m_trigger)) {
        setInverse(false);
        start();
    }
}

bool TAnimation::startFreeRun()
{
    if (!waitsForNoState(m_trigger))
        return false;
    start();
    return true;
}

void TAnimation::registerClass()
{
    ClassBuilder<TAnimation>("TAnimation", u"TTreeObject")
        .boolProp("Enabled", &TAnimation::isEnabled, &TAnimation::setEnabled)
        .floatProp("Duration", &TAnimation::duration, &TAnimation::setDuration)
        .floatProp("Delay", &TAnimation::delay, &TAnimation::setDelay)
        .boolProp("Loop", &TAnimation::loop, &TAnimation::setLoop)
        .boolProp("AutoReverse", &TAnimation::autoReverse, &TAnimation::setAutoReverse)
        .boolProp("Inverse", &TAnimation::inverse, &TAnimation::setInverse)
        .boolProp("StartFromCurrent", &TAnimation::startFromCurrent, &TAnimation::setStartFromCurrent)
        .enumProp<TInterpolationType>("Interpolation", &TAnimation::interpolation, &TAnimation::setInterpolation,
                                      {{"itLinear", TInterpolationType::Linear},
                                       {"itQuadratic", TInterpolationType::Quadratic},
                                       {"itCubic", TInterpolationType::Cubic},
                                       {"itQuartic", TInterpolationType::Quartic},
                                       {"itQuintic", TInterpolationType::Quintic},
                                       {"itSinusoidal", TInterpolationType::Sinusoidal},
                                       {"itExponential", TInterpolationType::Exponential},
                                       {"itCircular", TInterpolationType::Circular},
                                       {"itElastic", TInterpolationType::Elastic},
                                       {"itBack", TInterpolationType::Back},
                                       {"itBounce", TInterpolationType::Bounce}})
        .enumProp<TAnimationType>("AnimationType", &TAnimation::animationType, &TAnimation::setAnimationType,
                                  {{"atIn", TAnimationType::In}, {"atOut", TAnimationType::Out}, {"atInOut", TAnimationType::InOut}})
        .stringProp("Trigger", &TAnimation::trigger, &TAnimation::setTrigger)
        .stringProp("TriggerInverse", &TAnimation::triggerInverse, &TAnimation::setTriggerInverse)
        .eventProp("OnProcess", &TAnimation::setOnProcess)
        .eventProp("OnFinish", &TAnimation::setOnFinish);
}

} // namespace tk
