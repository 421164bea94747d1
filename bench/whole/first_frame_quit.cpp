// Loaded into a Qt program ahead of it (LD_PRELOAD), ends the program as soon as its first window
// has painted its first frame and handed it to the windowing system: the quit is posted from the
// paint and runs once the frame is flushed. It lets scripts/bench_startup.sh time the real viewer,
// unchanged, from process start to first frame, the same way as the baseline program.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace {

class QuitAfterFirstFrame final : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (!m_done && event->type() == QEvent::Paint) {
            const auto* widget = qobject_cast<QWidget*>(object);
            if (widget && widget->isWindow()) {
                m_done = true;
                QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            }
        }
        return false;
    }

private:
    bool m_done = false;
};

void installQuitAfterFirstFrame()
{
    QCoreApplication::instance()->installEventFilter(new QuitAfterFirstFrame);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installQuitAfterFirstFrame)
