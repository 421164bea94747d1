#pragma once

#include <QChar>
#include <QString>

#include <string>

namespace tk {

// Writes a number in the general form, for example 12, -3.5, 0.0001, 1E-5 or 1.5E15:
//   zero is "0" and a negative number is "-" and its magnitude; the magnitude is rounded to
//   the given number of significant digits, to the nearest, and trailing zeros are dropped.
//   Seen as 0.d1d2...dk x 10^e, it is written positionally when -3 <= e <= 15 (no separator
//   for a whole number), else as d1[.d2...dk]E[-]x with x = |e - 1| and no "+" or padding.
// No thousands separator is ever written. Infinities and NaN, which the program never stores,
// are written "INF", "-INF" and "NAN".
[[nodiscard]] QString formatGeneral(double value, QChar decimalSeparator, int significantDigits = 15);

// The same rule appended to 8-bit text, for long texts built without a copy per number.
void appendGeneral(std::string& out, double value, int significantDigits, char decimalSeparator);
// The same with the process-wide decimal separator (FormatSettings::global()).
[[nodiscard]] QString formatGeneral(double value);

} // namespace tk
