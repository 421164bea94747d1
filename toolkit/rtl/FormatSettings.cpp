#include "toolkit/rtl/FormatSettings.h"

#include <QLocale>

namespace tk {

FormatSettings FormatSettings::fromLocale(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    return point.size() == 1 ? FormatSettings(point.front()) : invariant();
}

void FormatSettings::makeGlobal()
{
    // Made on first use, so that it sees the locale the application started with.
    s_global = fromLocale(QLocale::system());
    s_globalMade = true;
}

} // namespace tk
