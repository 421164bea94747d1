#pragma once

#include <QString>

namespace tk {

// Hands a web address to the desktop's default opener without waiting for it; the outcome is
// not examined (a desktop without a browser reports nothing here).
void openInBrowser(const QString& address);

} // namespace tk
