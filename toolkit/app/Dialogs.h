#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tk {

// A plain message box: no icon, one OK button. Returns when the user closed it.
void showPlainMessage(const QString& text);
// An error box: error icon, the given caption, one OK button, centred on the screen.
void showErrorMessage(const QString& caption, const QString& text);

// Observers of every message box the toolkit shows (tests and the probe record them).
using MessageObserver = std::function<void(const QString& text)>;
// Returns an id for removeMessageObserver.
int addMessageObserver(MessageObserver observer);
void removeMessageObserver(int id);

} // namespace tk
