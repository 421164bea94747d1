#include "toolkit/rtl/NumberParsing.h"

#include "toolkit/rtl/Exception.h"
#include "toolkit/rtl/FormatSettings.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <type_traits>

namespace tk {

namespace {

// What the scan of a text that passed the rules found.
struct Scanned {
    bool negative = false;
    bool anyNonZeroDigit = false;
    // Decimal exponent of the first significant digit, used only to tell an overflow from an
    // underflow when the value does not fit the result type.
    long long leadExponent = 0;
    // The value as significant digits x 10^exponent, for exactDecimal; the digits are kept only
    // while there are at most 19 of them.
    std::uint64_t digits = 0;
    int significantDigits = 0;
    long long exponent = 0;
};

constexpr int kExponentLimit = 500;

constexpr bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Checks text against the rules in one pass and, when asked, writes it in the one form
// std::from_chars reads: "[-]digits[.digits][e[-]digits]".
template <class Char>
std::optional<Scanned> scan(const Char* p, const Char* end, char16_t separator, std::string* normalized)
{
    Scanned out;
    const auto put = [normalized](char c) {
        if (normalized)
            *normalized += c;
    };
    const auto at = [&](const Char* q) { return static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(*q)); };

    while (p != end && at(p) == u' ')
        ++p;
    if (p != end && (at(p) == u'+' || at(p) == u'-')) {
        out.negative = at(p) == u'-';
        ++p;
    }

    // Built in order, so that a number of the usual length stays in the string's own buffer.
    if (out.negative)
        put('-');

    qsizetype integerDigits = 0;
    qsizetype fractionDigits = 0;
    bool seenSeparator = false;
    long long firstNonZero = -1; // position among all mantissa digits
    for (; p != end; ++p) {
        const char16_t c = at(p);
        if (isDigit(c)) {
            if (c != u'0' && firstNonZero < 0)
                firstNonZero = integerDigits + fractionDigits;
            if (firstNonZero >= 0 && ++out.significantDigits <= 19)
                out.digits = out.digits * 10 + static_cast<std::uint64_t>(c - u'0');
            put(static_cast<char>(c));
            ++(seenSeparator ? fractionDigits : integerDigits);
        } else if (c == separator && !seenSeparator) {
            seenSeparator = true;
            if (integerDigits == 0)
                put('0');
            put('.');
        } else {
            break;
        }
    }
    if (integerDigits == 0 && fractionDigits == 0 && !seenSeparator)
        return std::nullopt;
    if (fractionDigits == 0 && seenSeparator && normalized)
        normalized->pop_back(); // "5." reads as "5", "." as "0"

    long long exponent = 0;
    if (p != end && (at(p) == u'e' || at(p) == u'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (at(p) == u'+' || at(p) == u'-')) {
            negativeExponent = at(p) == u'-';
            ++p;
        }
        int digits = 0;
        for (; p != end && isDigit(at(p)); ++p, ++digits) {
            if (exponent >= kExponentLimit)
                return std::nullopt;
            exponent = exponent * 10 + (at(p) - u'0');
        }
        if (digits == 0)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
        if (normalized) {
            *normalized += 'e';
            *normalized += std::to_string(exponent);
        }
    }

    while (p != end && at(p) == u' ')
        ++p;
    if (p != end)
        return std::nullopt;

    out.exponent = exponent - static_cast<long long>(fractionDigits);
    out.anyNonZeroDigit = firstNonZero >= 0;
    if (out.anyNonZeroDigit)
        out.leadExponent = static_cast<long long>(integerDigits) - firstNonZero + exponent;
    return out;
}

template <class Number>
std::optional<Number> convert(const Scanned& scanned, const std::string& normalized)
{
    Number value {};
    const char* first = normalized.data();
    const char* last = first + normalized.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc() && ptr == last)
        return value;
    if (ec == std::errc::result_out_of_range && ptr == last) {
        // Too small to hold becomes a zero of the right sign; too large is no number.
        if (!scanned.anyNonZeroDigit || scanned.leadExponent <= 0)
            return scanned.negative ? -Number(0) : Number(0);
    }
    return std::nullopt;
}

template <class Number, class Char>
std::optional<Number> parse(const Char* begin, const Char* end, char16_t separator)
{
    const std::optional<Scanned> scanned = scan(begin, end, separator, nullptr);
    if (!scanned)
        return std::nullopt;
    if constexpr (std::is_same_v<Number, double>) {
        if (scanned->significantDigits <= 19) {
            if (const std::optional<double> exact = exactDecimal(scanned->digits, scanned->exponent))
                return scanned->negative ? -*exact : *exact;
        }
    }
    // The rest is written out for the full conversion by the same scan.
    std::string normalized;
    (void)scan(begin, end, separator, &normalized);
    return convert<Number>(*scanned, normalized);
}

// The usual number of a track file, "-3.7012345": spaces, a sign, at most 19 digits with one
// separator among them, spaces, and nothing else. Checked and read in one pass over the bytes;
// when the text is of that form and its value takes the short exact way, that value is what the
// full reading gives (the same digits and exponent go to exactDecimal), and it is written to
// `value`. Anything else (an exponent, more digits, no digit, another character) is left to the
// full reading, which also rejects what is no number.
bool readShortDecimal(const char* p, const char* end, char separator, double& value)
{
    while (p != end && *p == ' ')
        ++p;
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    constexpr int kMostDigits = 19;
    std::uint64_t digits = 0;
    int count = 0;
    int fractionDigits = 0;
    bool seenSeparator = false;
    for (; p != end; ++p) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p) - '0');
        if (digit < 10) {
            if (++count > kMostDigits)
                return false;
            digits = digits * 10 + digit;
            fractionDigits += seenSeparator;
        } else if (*p == separator && !seenSeparator) {
            seenSeparator = true;
        } else {
            break;
        }
    }
    if (count == 0 && !seenSeparator)
        return false;
    while (p != end && *p == ' ')
        ++p;
    if (p != end)
        return false;
    const std::optional<double> exact = exactDecimal(digits, -fractionDigits);
    if (!exact)
        return false;
    value = negative ? -*exact : *exact;
    return true;
}

} // namespace

std::optional<double> parseDouble(QStringView text, QChar decimalSeparator)
{
    const auto* data = reinterpret_cast<const char16_t*>(text.utf16());
    return parse<double>(data, data + text.size(), decimalSeparator.unicode());
}

std::optional<double> parseDouble(std::string_view text, char decimalSeparator)
{
    double value = 0;
    if (parseDouble(text, decimalSeparator, value))
        return value;
    return std::nullopt;
}

bool parseDouble(std::string_view text, char decimalSeparator, double& value)
{
    if (readShortDecimal(text.data(), text.data() + text.size(), decimalSeparator, value))
        return true;
    const std::optional<double> read = parse<double>(text.data(), text.data() + text.size(), static_cast<unsigned char>(decimalSeparator));
    if (read)
        value = *read;
    return read.has_value();
}

std::optional<double> parseDouble(QStringView text)
{
    return parseDouble(text, FormatSettings::global().decimalSeparator());
}

std::optional<float> parseFloat(QStringView text, QChar decimalSeparator)
{
    const auto* data = reinterpret_cast<const char16_t*>(text.utf16());
    return parse<float>(data, data + text.size(), decimalSeparator.unicode());
}

std::optional<float> parseFloat(std::string_view text, char decimalSeparator)
{
    return parse<float>(text.data(), text.data() + text.size(), static_cast<unsigned char>(decimalSeparator));
}

double toDouble(QStringView text)
{
    if (const std::optional<double> value = parseDouble(text))
        return *value;
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

} // namespace tk
