/*
 * Drives a form by sending hand-made Qt events to its native widget, so the window's own handlers
 * decide what happens. The mouse calls funnel into one sender, and those given a control aim at
 * its centre. Sent events are handled before the call returns, but work they queue waits for the
 * event loop, which wait() runs. pressKeys goes through QTest instead, to reach shortcuts.
 */
#include "tools/harness/WindowDriver.h"

#include "toolkit/app/Form.h"
#include "toolkit/app/WindowHost.h"
#include "toolkit/visual/Control.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QTest>

namespace driver {

namespace {

// Sends a mouse event to the window's native widget, as the windowing system would.
void sendMouse(tk::TForm& form, QEvent::Type type, QPointF p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QWidget* widget = form.nativeHost();
    QMouseEvent event(type, p, widget->mapToGlobal(p), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

QPointF centreOf(const tk::TControl& control)
{
    // Halving by 2.0 keeps half pixels: edges 10 and 25 give 17.5.
    const tk::RectF r = control.absoluteRect();
    return {(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0};
}

void clickAt(tk::TForm& form, QPointF p)
{
    // The move comes first so the window knows what lies under the pointer before the press. The
    // release passes no held buttons, because Qt reports the state after the event.
    sendMouse(form, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    sendMouse(form, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    sendMouse(form, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}

void click(tk::TForm& form, const tk::TControl& control)
{
    clickAt(form, centreOf(control));
}

void hover(tk::TForm& form, const tk::TControl& control)
{
    sendMouse(form, QEvent::MouseMove, centreOf(control), Qt::NoButton, Qt::NoButton);
}

void leave(tk::TForm& form)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(form.nativeHost(), &event);
}

void pressKey(tk::TForm& form, int key, const QString& text)
{
    // This goes straight to the widget with no release, so shortcuts are not tried first as they
    // are in pressKeys.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(form.nativeHost(), &event);
}

void pressKeys(tk::TForm& form, QKeyCombination keys)
{
    // Shortcuts act in the active window. Offscreen, or on a compositor without input
    // devices, nobody activates the window, so it is made active as a user's click would.
    QWidget* window = form.nativeHost();
    if (QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
    QTest::keyClick(window, keys.key(), keys.keyboardModifiers());
}

void resizeWindow(tk::TForm& form, int outerWidth, int outerHeight)
{
    QWidget* widget = form.nativeHost();
    const QSize frame = form.frameExtent();
    // The widget is sized without its frame: an outer width of 900 with a 16-pixel frame gives a
    // client width of 884.
    const QSize client(outerWidth - frame.width(), outerHeight - frame.height());
    // Read before the resize below, or the event would report the new size as the old one.
    const QSize old(form.clientWidth(), form.clientHeight());
    widget->setAttribute(Qt::WA_DontShowOnScreen, !widget->isVisible());
    widget->resize(client);
    // A hidden widget gets no resize event from resize() until it is shown, so one is sent here.
    QResizeEvent event(client, old);
    QCoreApplication::sendEvent(widget, &event);
}

void moveWindow(tk::TForm& form)
{
    QWidget* widget = form.nativeHost();
    // Only the report is sent: the new position is 40 right and 30 down, but the widget itself
    // stays put.
    QMoveEvent event(widget->pos() + QPoint(40, 30), widget->pos());
    QCoreApplication::sendEvent(widget, &event);
}

void wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace driver
