#pragma once

#include <QChar>

class QLocale;

namespace tk {

// The number formatting settings that text-to-number conversions and number formatting read.
// There is one process-wide instance, global(), whose decimal separator follows the user's
// locale until a command changes it; a caller that must not depend on the user's settings
// passes its own instance (or just a separator) instead.
class FormatSettings {
public:
    constexpr FormatSettings() = default;
    constexpr explicit FormatSettings(QChar decimalSeparator) : m_decimalSeparator(decimalSeparator) { }

    [[nodiscard]] constexpr QChar decimalSeparator() const { return m_decimalSeparator; }
    constexpr void setDecimalSeparator(QChar separator) { m_decimalSeparator = separator; }

    [[nodiscard]] constexpr bool operator==(const FormatSettings&) const = default;

    // Settings that read and write numbers the same way everywhere: "." as the separator.
    [[nodiscard]] static constexpr FormatSettings invariant() { return FormatSettings(u'.'); }

    // The settings a locale stands for; a locale whose decimal point is not one character
    // (none is known, but Qt allows it) falls back to ".".
    [[nodiscard]] static FormatSettings fromLocale(const QLocale& locale);

    // The process-wide settings, taken from QLocale::system() on first use. Every number a
    // load stores reads them, so they are inline. Everything runs on the UI thread: a plain
    // flag tells whether they are made.
    [[nodiscard]] static FormatSettings& global()
    {
        if (!s_globalMade) [[unlikely]]
            makeGlobal();
        return s_global;
    }

private:
    static void makeGlobal();

    static FormatSettings s_global;
    static bool s_globalMade;

    QChar m_decimalSeparator = u'.';
};

inline FormatSettings FormatSettings::s_global;
inline bool FormatSettings::s_globalMade = false;

} // namespace tk
