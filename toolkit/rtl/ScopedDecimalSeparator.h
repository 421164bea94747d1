#pragma once

#include "toolkit/rtl/FormatSettings.h"

namespace tk {

// Sets the process-wide decimal separator for the lifetime of the object and puts the previous
// one back when it goes out of scope, also when the scope is left by an exception. Conversions
// that must read "." whatever the user's locale hold one of these around them.
class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(QChar separator)
        : m_saved(FormatSettings::global().decimalSeparator())
    {
        FormatSettings::global().setDecimalSeparator(separator);
    }
    ~ScopedDecimalSeparator() { FormatSettings::global().setDecimalSeparator(m_saved); }

    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

    // The separator that was in force before this scope and comes back at its end.
    [[nodiscard]] QChar savedSeparator() const { return m_saved; }

private:
    QChar m_saved;
};

} // namespace tk
