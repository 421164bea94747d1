#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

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
// The same with the process-wide decimal separator (FormatSettings::global()).
[[nodiscard]] std::optional<double> parseDouble(QStringView text);

// Reads text as a 32-bit number, rounded once from the decimal value (not through a 64-bit
// number), so that the shortest text of a float reads back as that same float.
[[nodiscard]] std::optional<float> parseFloat(QStringView text, QChar decimalSeparator);
[[nodiscard]] std::optional<float> parseFloat(std::string_view text, char decimalSeparator);

// Reads text as a 64-bit number with the process-wide decimal separator; raises EConvertError
// "'<text>' is not a valid floating point value" when it is not one.
[[nodiscard]] double toDouble(QStringView text);

} // namespace tk
