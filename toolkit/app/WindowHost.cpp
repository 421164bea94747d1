#include "toolkit/app/WindowHost.h"

#include "toolkit/app/Application.h"
#include "toolkit/app/Form.h"
#include "toolkit/visual/Control.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace tk {

namespace {
// Paints follow one another no closer than a display frame.
constexpr qint64 kFrameUs = 16000;
// The window spends at most a fifth of its time painting: after a paint that took t, the next
// one starts no sooner than 5 t after it began. A frame that costs more than the animation clock's
// tick (a large window, a heavy picture) then shows fewer frames, and a handler that lets
// messages through (a load) keeps four fifths of the time for its work.
constexpr qint64 kPaintShare = 5;
}

WindowHost::WindowHost(TForm& form)
    : m_form(form)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    m_frameTimer.setSingleShot(true);
    QObject::connect(&m_frameTimer, &QTimer::timeout, this, [this] { flushUpdates(); });
    m_sinceLastPaint.start();
}

WindowHost::~WindowHost() = default;

void WindowHost::requestUpdate(const QRect& rect)
{
    if (rect.isEmpty())
        return;
    m_pending += rect;
    if (!m_frameTimer.isActive())
        scheduleFlush();
}

void WindowHost::scheduleFlush()
{
    const qint64 gapUs = std::max(kFrameUs, kPaintShare * m_lastPaintUs);
    const qint64 sinceUs = m_sinceLastPaint.nsecsElapsed() / 1000;
    m_frameTimer.start(sinceUs >= gapUs ? 0 : static_cast<int>((gapUs - sinceUs + 999) / 1000));
}

void WindowHost::flushUpdates()
{
    m_frameTimer.stop();
    if (m_pending.isEmpty())
        return;
    update(m_pending);
    m_pending = QRegion();
}

void WindowHost::paintEvent(QPaintEvent* event)
{
    m_sinceLastPaint.restart();
    {
        QPainter painter(this);
        TApplication::guarded([&] { m_form.composeClient(painter, event->region()); });
    }
    m_lastPaintUs = m_sinceLastPaint.nsecsElapsed() / 1000;
    // Requests gathered since the last flush wait for the next frame, counted from this paint.
    if (m_frameTimer.isActive())
        scheduleFlush();
}

void WindowHost::resizeEvent(QResizeEvent* event)
{
    if (m_suppressGeometry)
        return;
    TApplication::guarded([&] { m_form.nativeGeometryChanged(event->size(), false); });
}

void WindowHost::moveEvent(QMoveEvent*)
{
    if (m_suppressGeometry)
        return;
    TApplication::guarded([&] { m_form.nativeGeometryChanged(size(), true); });
}

void WindowHost::mousePressEvent(QMouseEvent* event)
{
    TApplication::guarded([&] { m_form.mousePressed(event->position(), event->button(), event->modifiers()); });
}

void WindowHost::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second press of a double click is an ordinary press for every control here.
    mousePressEvent(event);
}

void WindowHost::mouseMoveEvent(QMouseEvent* event)
{
    TApplication::guarded([&] { m_form.mouseMoved(event->position(), event->modifiers()); });
    updateCursor(event->position());
}

void WindowHost::mouseReleaseEvent(QMouseEvent* event)
{
    TApplication::guarded([&] { m_form.mouseReleased(event->position(), event->button(), event->modifiers()); });
    updateCursor(event->position());
}

void WindowHost::wheelEvent(QWheelEvent* event)
{
    TApplication::guarded([&] { m_form.mouseWheeled(event->position(), event->angleDelta().y(), event->modifiers()); });
}

void WindowHost::keyPressEvent(QKeyEvent* event)
{
    TApplication::guarded([&] { m_form.keyPressed(event->key(), event->text(), event->modifiers()); });
}

void WindowHost::leaveEvent(QEvent*)
{
    TApplication::guarded([&] { m_form.mouseLeft(); });
}

void WindowHost::closeEvent(QCloseEvent* event)
{
    // The window stays as it is until the application ends: a handler that is still running
    // (a load letting messages through) finishes with the window shown.
    event->ignore();
    TApplication::guarded([&] { m_form.nativeCloseRequested(); });
}

bool WindowHost::focusNextPrevChild(bool)
{
    // Tab and Backtab move the focus among the form's controls, not among Qt widgets.
    return false;
}

void WindowHost::updateCursor(QPointF clientPoint)
{
    const TControl* c = m_form.capturedControl() ? m_form.capturedControl() : m_form.controlAt(clientPoint);
    const Qt::CursorShape shape = c ? c->cursor() : Qt::ArrowCursor;
    if (cursor().shape() != shape)
        setCursor(shape);
}

bool WindowHost::answerDrag(QDropEvent& event)
{
    // Some sources hand their data over X only while the drag moves, and the drop then carries
    // none: the drop takes what the drag showed when the window answered it.
    QList<QUrl> urls = event.mimeData()->urls();
    if (event.type() == QEvent::Drop && urls.isEmpty())
        urls = m_dragUrls;
    bool takes = false;
    TApplication::guarded([&] { takes = m_form.takesDrop(urls); });
    m_dragUrls = event.type() == QEvent::Drop ? QList<QUrl>() : urls;
    if (takes)
        event.acceptProposedAction();
    else
        event.ignore();
    if (takes && event.type() == QEvent::Drop) {
        // The drag's source waits for the answer to the drop; the form gets the files once
        // the drag has ended, so a handler that runs long (a load) does not keep it waiting.
        QTimer::singleShot(0, this, [this, urls] { TApplication::guarded([&] { m_form.dropped(urls); }); });
    }
    return takes;
}

void WindowHost::dragEnterEvent(QDragEnterEvent* event)
{
    answerDrag(*event);
}

void WindowHost::dragMoveEvent(QDragMoveEvent* event)
{
    answerDrag(*event);
}

void WindowHost::dragLeaveEvent(QDragLeaveEvent*)
{
    m_dragUrls.clear();
}

void WindowHost::dropEvent(QDropEvent* event)
{
    answerDrag(*event);
}

} // namespace tk
