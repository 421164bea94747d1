/*
 * Writes doubles as short decimal text: std::to_chars produces correctly rounded scientific
 * digits, which are stripped to bare digits and an exponent and then laid out positionally or in E
 * form. appendGeneral() does this on 8-bit text, and the QString overloads build on it. The
 * overload without a separator reads the global setting on each call, so a change to it shows in
 * the next number.
 */
#include "toolkit/rtl/NumberFormatting.h"

#include "toolkit/rtl/FormatSettings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tk {

namespace {

// The positional form is kept for 0.d x 10^e with e in this range.
constexpr int kLowestPositional = -3;
constexpr int kHighestPositional = 15;

} // namespace

void appendGeneral(std::string& out, double value, int significantDigits, char decimalSeparator)
{
    Q_ASSERT_X(significantDigits >= 1 && significantDigits <= 17, "appendGeneral",
        "a double holds no more than 17 significant digits worth writing");
    // Q_ASSERT_X vanishes in release builds; the clamp still keeps the digits within their
    // 20-character array.
    significantDigits = std::clamp(significantDigits, 1, 17);
    if (std::isnan(value)) {
        out += "NAN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
        return;
    }
    // Negative zero also compares equal to 0, so it is written without a sign.
    if (value == 0) {
        out += '0';
        return;
    }

    // std::to_chars rounds the exact binary value correctly to the requested digits, which is
    // the "to the nearest" of the rule; it writes d.ddd...e[+-]xx.
    std::array<char, 64> buffer {};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
        std::chars_format::scientific, significantDigits - 1);
    Q_ASSERT(result.ec == std::errc());
    const char* const end = result.ptr;

    std::array<char, 20> digits {};
    int count = 0;
    const char* p = buffer.data();
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.')
            digits[count++] = *p;
    }
    // For 12.5 the buffer holds "1.25...e+01", giving digits 125 and e = 2. The zero-filled rest
    // of the buffer ends the text for atoi.
    const int e = std::atoi(p + 1) + 1; // the value is 0.d1d2... x 10^e
    while (count > 1 && digits[count - 1] == '0')
        --count;

    if (value < 0)
        out += '-';
    if (e >= kLowestPositional && e <= kHighestPositional) {
        // 0.0001 has e = -3 and the single digit 1: "0.", three zeros, then "1".
        if (e <= 0) {
            out += '0';
            out += decimalSeparator;
            out.append(static_cast<size_t>(-e), '0');
            out.append(digits.data(), static_cast<size_t>(count));
        } else {
            // 1200 (digits 12, e = 4) is padded to "12" and "00"; 12.5 (digits 125, e = 2) splits
            // into "12" and "5".
            const int whole = std::min(e, count);
            out.append(digits.data(), static_cast<size_t>(whole));
            if (e > count)
                out.append(static_cast<size_t>(e - count), '0');
            if (count > e) {
                out += decimalSeparator;
                out.append(digits.data() + e, static_cast<size_t>(count - e));
            }
        }
    } else {
        out += digits[0];
        if (count > 1) {
            out += decimalSeparator;
            out.append(digits.data() + 1, static_cast<size_t>(count - 1));
        }
        out += 'E';
        std::array<char, 8> exponent {};
        const auto written = std::to_chars(exponent.data(), exponent.data() + exponent.size(), e - 1);
        out.append(exponent.data(), written.ptr);
    }
}

QString formatGeneral(double value, QChar decimalSeparator, int significantDigits)
{
    // The text is ASCII but for the separator, which may be any character.
    std::string ascii;
    ascii.reserve(32);
    appendGeneral(ascii, value, significantDigits, '.');
    QString text = QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size()));
    // The '.' occurs at most once in the text, so the replacement touches nothing but the
    // separator.
    if (decimalSeparator != u'.')
        text.replace(u'.', decimalSeparator);
    return text;
}

QString formatGeneral(double value)
{
    return formatGeneral(value, FormatSettings::global().decimalSeparator());
}

} // namespace tk
