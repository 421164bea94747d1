#include "toolkit/animation/AnimationClock.h"

#include "toolkit/animation/Animation.h"
#include "toolkit/rtl/Exception.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>

namespace tk {

namespace {

double monotonicSeconds()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

AnimationClock* g_clock = nullptr;

} // namespace

AnimationClock::AnimationClock()
    : m_source(monotonicSeconds)
{
    m_origin = now();
}

AnimationClock::~AnimationClock() = default;

AnimationClock& AnimationClock::instance()
{
    // Never destroyed: animations that outlive main() may still leave the clock. The timer is a
    // child of the application object and goes with it.
    if (!g_clock)
        g_clock = new AnimationClock();
    return *g_clock;
}

bool AnimationClock::exists()
{
    return g_clock != nullptr;
}

void AnimationClock::setTimeSource(std::function<double()> seconds)
{
    AnimationClock& clock = instance();
    clock.m_source = seconds ? std::move(seconds) : std::function<double()>(monotonicSeconds);
    clock.m_origin = clock.now();
    clock.m_lastTick = 0.0;
}

void AnimationClock::setExceptionHandler(std::function<void(std::exception_ptr)> handler)
{
    instance().m_onError = std::move(handler);
}

double AnimationClock::now() const
{
    return m_source();
}

double AnimationClock::elapsed() const
{
    return now() - m_origin;
}

bool AnimationClock::isActive() const
{
    return m_timer && m_timer->isActive();
}

int AnimationClock::runningCount() const
{
    return static_cast<int>(std::count_if(m_animations.begin(), m_animations.end(), [](const TAnimation* a) { return a != nullptr; }));
}

bool AnimationClock::contains(const TAnimation* animation) const
{
    return animation && std::find(m_animations.begin(), m_animations.end(), animation) != m_animations.end();
}

void AnimationClock::ensureTimer()
{
    // Without an application object there is no event loop to tick in; tests then tick by hand.
    if (!QCoreApplication::instance())
        return;
    if (!m_timer) {
        m_timer = new QTimer(QCoreApplication::instance());
        m_timer->setTimerType(Qt::PreciseTimer);
        m_timer->setInterval(kIntervalMs);
        QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { tick(); });
    }
    if (!m_timer->isActive())
        m_timer->start();
}

void AnimationClock::join(TAnimation* animation)
{
    Q_ASSERT_X(animation, "AnimationClock::join", "only a real animation can join the clock");
    if (contains(animation))
        return;
    // The timer pauses while nothing runs, so the first tick after a pause must not count the
    // idle time as animation time: the previous tick is taken to be now.
    if (runningCount() == 0)
        m_lastTick = elapsed();
    m_animations.push_back(animation);
    ensureTimer();
}

void AnimationClock::leave(TAnimation* animation)
{
    auto it = std::find(m_animations.begin(), m_animations.end(), animation);
    if (it == m_animations.end())
        return;
    if (m_tickDepth > 0)
        *it = nullptr; // the tick under way walks the list by index; it is swept afterwards
    else
        m_animations.erase(it);
    if (runningCount() == 0 && m_timer)
        m_timer->stop();
}

void AnimationClock::sweep()
{
    m_animations.erase(std::remove(m_animations.begin(), m_animations.end(), nullptr), m_animations.end());
}

void AnimationClock::report(std::exception_ptr error) const
{
    try {
        if (m_onError) {
            m_onError(error);
            return;
        }
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        qWarning("animation failed: %s", qUtf8Printable(e.message()));
    } catch (const std::exception& e) {
        qWarning("animation failed: %s", e.what());
    } catch (...) {
        qWarning("animation failed with an unknown exception");
    }
}

void AnimationClock::tick()
{
    // A tick that lets events through (a handler run by a write) may not start another tick:
    // the inner one would advance the same animations twice for one stretch of time.
    if (m_tickDepth > 0)
        return;
    const double time = elapsed();
    const double delta = time - m_lastTick;
    m_lastTick = time;
    if (delta <= 0.0)
        return;

    ++m_tickDepth;
    struct Done {
        AnimationClock& clock;
        ~Done()
        {
            --clock.m_tickDepth;
            clock.sweep();
            if (clock.runningCount() == 0 && clock.m_timer)
                clock.m_timer->stop();
        }
    } done{*this};

    // Animations that join during this tick are appended beyond `count` and wait for the next one.
    const auto count = static_cast<std::ptrdiff_t>(m_animations.size());
    for (std::ptrdiff_t i = count - 1; i >= 0; --i) {
        TAnimation* animation = m_animations[static_cast<std::size_t>(i)];
        if (!animation)
            continue;
        try {
            animation->advance(delta);
        } catch (...) {
            report(std::current_exception());
        }
    }
}

} // namespace tk
