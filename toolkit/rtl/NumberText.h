#pragma once

// The number text rules under the names the readers of path data and fields use.
#include "toolkit/rtl/NumberFormatting.h"
#include "toolkit/rtl/NumberParsing.h"

#include <optional>
#include <string_view>

namespace tk {

// A decimal number by the field text rules (optional spaces, sign, digits with at most one
// separator, exponent); nullopt when the text is not such a number.
[[nodiscard]] inline std::optional<double> parseDecimal(std::string_view text, char decimalSeparator)
{
    return parseDouble(text, decimalSeparator);
}

[[nodiscard]] inline std::optional<double> parseDecimal(QStringView text, QChar decimalSeparator)
{
    return parseDouble(text, decimalSeparator);
}

} // namespace tk
