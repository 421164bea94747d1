#include "toolkit/rtl/FormatSettings.h"

#include <QLocale>

namespace tk {

FormatSettings FormatSettings::fromLocale(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    return point.size() == 1 ? FormatSettings(point.front()) : invariant();
}

FormatSettings& FormatSettings::global()
{
    // Everything runs on the UI thread, so a plain function-local instance is enough; it is
    // created on first use so that it sees the locale the application started with.
    static FormatSettings settings = fromLocale(QLocale::system());
    return settings;
}

} // namespace tk
