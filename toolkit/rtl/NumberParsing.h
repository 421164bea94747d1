#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string_view>

namespace tk {

// Decimal number text as the program reads it, for example " -12.5e3 ":
//   optional spaces; an optional "+" or "-"; digits with at most one decimal separator among
//   them (at least one digit or the separator); optionally "E" or "e", an optional "+" or "-"
//   and at least one exponent digit; optional spaces; nothing else.
// Spaces are the space character only. There are no thousands separators, no hexadecimal and
// no words such as NaN or INF. The exponent's digits are read while their value is below 500:
// a digit after the value has reached 500 makes the text invalid, so no text makes the reader
// count digits without end. The conversion is correctly rounded from the decimal value.
// A number too large for the result type is invalid; one too small becomes zero.

// Reads text as a 64-bit number; nullopt when it is not a number by the rules above.
[[nodiscard]] std::optional<double> parseDouble(QStringView text, QChar decimalSeparator);
[[nodiscard]] std::optional<double> parseDouble(std::string_view text, char decimalSeparator);
// The same, writing the number to `value` (left as it was when there is none): no optional
// goes through memory on the way back, for a caller that stores millions of numbers.
[[nodiscard]] bool parseDouble(std::string_view text, char decimalSeparator, double& value);
// The same with the process-wide decimal separator (FormatSettings::global()).
[[nodiscard]] std::optional<double> parseDouble(QStringView text);

// Reads text as a 32-bit number, rounded once from the decimal value (not through a 64-bit
// number), so that the shortest text of a float reads back as that same float.
[[nodiscard]] std::optional<float> parseFloat(QStringView text, QChar decimalSeparator);
[[nodiscard]] std::optional<float> parseFloat(std::string_view text, char decimalSeparator);

// The double nearest to digits x 10^exponent when one operation on two exact doubles gives it:
// digits at most 2^53 and the exponent within -22..22 (powers of ten up to 10^22 are exact),
// where one correctly rounded product or quotient is the correctly rounded value itself.
// nullopt otherwise, for the caller to convert the text in full. Most coordinates take this way;
// every number of a load comes here first, so it is inline.
[[nodiscard]] inline std::optional<double> exactDecimal(std::uint64_t digits, long long exponent)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t kExactLimit = std::uint64_t(1) << 53;
    constexpr long long kLargestPower = 22;
    if (digits > kExactLimit || exponent < -kLargestPower || exponent > kLargestPower)
        return std::nullopt;
    const double d = static_cast<double>(digits);
    return exponent < 0 ? d / kPowers[-exponent] : d * kPowers[exponent];
}

// Reads text as a 64-bit number with the process-wide decimal separator; raises EConvertError
// "'<text>' is not a valid floating point value" when it is not one.
[[nodiscard]] double toDouble(QStringView text);

} // namespace tk
