#pragma once

#include <QKeyCombination>
#include <QPointF>
#include <QString>

namespace tk {
class TControl;
class TForm;
} // namespace tk

// Input through the same paths a user's mouse and keyboard take: the window's own handling of
// presses, releases, moves and keys, which then reaches the controls.
namespace driver {

// The centre of a control in the window's client coordinates.
[[nodiscard]] QPointF centreOf(const tk::TControl& control);
// Presses and releases the left button at a client point (or a control's centre).
void clickAt(tk::TForm& form, QPointF clientPoint);
void click(tk::TForm& form, const tk::TControl& control);
// Moves the mouse to a control's centre (raising its hover state), or out of the window.
void hover(tk::TForm& form, const tk::TControl& control);
void leave(tk::TForm& form);
// A key press with the text it types.
void pressKey(tk::TForm& form, int key, const QString& text = {});
// Keys with modifiers (Ctrl+O) pressed and released as the windowing system delivers them:
// the window's shortcuts see them first.
void pressKeys(tk::TForm& form, QKeyCombination keys);
// The user drags the frame to a new outer size; the window hears of it as from the windowing
// system (a size report), and its resize handling runs.
void resizeWindow(tk::TForm& form, int outerWidth, int outerHeight);
// The user moves the window without resizing it.
void moveWindow(tk::TForm& form);
// Lets the event loop run for a while (paints, animation ticks, timers).
void wait(int milliseconds);

} // namespace driver
