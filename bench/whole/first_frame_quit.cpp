// Loaded into a Qt program ahead of it (LD_PRELOAD), ends the program as soon as its first window
// has painted its first frame and handed it to the windowing system: the quit is posted from the
// paint and runs once the frame is flushed. A second frame asked for meanwhile (repaints the
// first one's own painting requested) is not painted: it is not part of the time to the first
// frame. It lets scripts/bench_startup.sh time the real viewer, unchanged, from process start to
// first frame, the same way as the baseline program.
//
// With FIRST_FRAME_PHASES set, it writes to stderr when each phase of the start ended, in
// milliseconds since the process started: libraries loaded, the application object made, the
// first window shown, its first paint begun, the frame flushed, and the process ending.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Milliseconds since the process started, from the kernel's start time of the process (in clock
// ticks since boot) and the boot-time clock.
double sinceStart()
{
    static const double startMs = [] {
        std::ifstream stat("/proc/self/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The fields after the command's name, which ends with the last ')'.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        for (int i = 3; i <= 22 && fields >> field; ++i) {
        }
        return std::stod(field) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    }();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 - startMs;
}

bool phasesWanted()
{
    static const bool wanted = std::getenv("FIRST_FRAME_PHASES") != nullptr;
    return wanted;
}

void phase(const char* name)
{
    if (phasesWanted())
        std::fprintf(stderr, "phase %-12s %8.2f\n", name, sinceStart());
}

class QuitAfterFirstFrame final : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        const bool paint = event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest;
        if (m_done)
            return paint;
        const auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || !widget->isWindow())
            return false;
        if (event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            phase("shown");
        }
        if (event->type() == QEvent::Paint) {
            m_done = true;
            phase("paint");
            QTimer::singleShot(0, [] {
                phase("flushed");
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_shown = false;
    bool m_done = false;
};

void installQuitAfterFirstFrame()
{
    phase("application");
    QCoreApplication::instance()->installEventFilter(new QuitAfterFirstFrame);
}

struct Phases {
    Phases()
    {
        if (phasesWanted()) {
            phase("libraries");
            std::atexit([] { phase("exit"); });
        }
    }
} phases;

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installQuitAfterFirstFrame)
