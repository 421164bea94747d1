#include "toolkit/rtl/NumberParsing.h"

#include "toolkit/rtl/Exception.h"
#include "toolkit/rtl/FormatSettings.h"

#include <charconv>
#include <string>

namespace tk {

namespace {

// A text that passed the rules, rewritten in the one form std::from_chars reads.
struct Scanned {
    bool negative = false;
    std::string normalized; // "[-]digits.digitse[-]digits", ready for std::from_chars
    bool anyNonZeroDigit = false;
    // Decimal exponent of the first significant digit, used only to tell an overflow from an
    // underflow when the value does not fit the result type.
    long long leadExponent = 0;
};

constexpr int kExponentLimit = 500;

constexpr bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Checks text against the rules and builds the normalized form. The scan is one pass.
template <class Char>
std::optional<Scanned> scan(const Char* p, const Char* end, char16_t separator)
{
    Scanned out;
    const auto at = [&](const Char* q) { return static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(*q)); };

    while (p != end && at(p) == u' ')
        ++p;
    if (p != end && (at(p) == u'+' || at(p) == u'-')) {
        out.negative = at(p) == u'-';
        ++p;
    }

    // Built in order, so that a number of the usual length stays in the string's own buffer.
    if (out.negative)
        out.normalized += '-';

    qsizetype integerDigits = 0;
    qsizetype fractionDigits = 0;
    bool seenSeparator = false;
    long long firstNonZero = -1; // position among all mantissa digits
    for (; p != end; ++p) {
        const char16_t c = at(p);
        if (isDigit(c)) {
            if (c != u'0' && firstNonZero < 0)
                firstNonZero = integerDigits + fractionDigits;
            out.normalized += static_cast<char>(c);
            ++(seenSeparator ? fractionDigits : integerDigits);
        } else if (c == separator && !seenSeparator) {
            seenSeparator = true;
            if (integerDigits == 0)
                out.normalized += '0';
            out.normalized += '.';
        } else {
            break;
        }
    }
    if (integerDigits == 0 && fractionDigits == 0 && !seenSeparator)
        return std::nullopt;
    if (fractionDigits == 0 && seenSeparator)
        out.normalized.pop_back(); // "5." reads as "5", "." as "0"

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
        out.normalized += 'e';
        out.normalized += std::to_string(exponent);
    }

    while (p != end && at(p) == u' ')
        ++p;
    if (p != end)
        return std::nullopt;

    out.anyNonZeroDigit = firstNonZero >= 0;
    if (out.anyNonZeroDigit)
        out.leadExponent = static_cast<long long>(integerDigits) - firstNonZero + exponent;
    return out;
}

template <class Number>
std::optional<Number> convert(const Scanned& scanned)
{
    Number value {};
    const char* first = scanned.normalized.data();
    const char* last = first + scanned.normalized.size();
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
    const std::optional<Scanned> scanned = scan(begin, end, separator);
    if (!scanned)
        return std::nullopt;
    return convert<Number>(*scanned);
}

} // namespace

std::optional<double> parseDouble(QStringView text, QChar decimalSeparator)
{
    const auto* data = reinterpret_cast<const char16_t*>(text.utf16());
    return parse<double>(data, data + text.size(), decimalSeparator.unicode());
}

std::optional<double> parseDouble(std::string_view text, char decimalSeparator)
{
    return parse<double>(text.data(), text.data() + text.size(), static_cast<unsigned char>(decimalSeparator));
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
