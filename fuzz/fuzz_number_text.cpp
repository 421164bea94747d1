// Number text: both overloads of parseDouble (8-bit and 16-bit) and of parseFloat read the same
// text alike, and a finite value written in the general form with 15 digits reads back within
// those 15 digits.
#include "toolkit/rtl/NumberFormatting.h"
#include "toolkit/rtl/NumberParsing.h"

#include <QString>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "fuzz_number_text: %s for text \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

template <typename T>
bool sameResult(const std::optional<T>& a, const std::optional<T>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || std::bit_cast<std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>>(*a)
        == std::bit_cast<std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>>(*b);
}

void checkRoundTrip(double value, std::string_view input)
{
    if (!std::isfinite(value))
        fail("the reader returned a value that is not finite", input);
    const QString written = tk::formatGeneral(value, u'.', 15);
    std::string written8;
    tk::appendGeneral(written8, value, 15, '.');
    if (written.toStdString() != written8)
        fail("formatGeneral and appendGeneral disagree", input);
    const std::optional<double> back = tk::parseDouble(QStringView(written), u'.');
    if (!back) {
        // Rounding to 15 digits may carry the largest doubles past the largest double.
        if (std::fabs(value) > 1.79769313486231e308)
            return;
        fail("the general form of a value does not read back", input);
    }
    // Half a unit in the 15th digit of the value, plus a unit in the last place for the reading
    // of the written text rounding to a double in turn (1.000173709551615 is written as
    // 1.00017370955161 and reads back 5.107e-15 away: more than 5.1e-15 times the value).
    const double magnitude = std::fabs(value);
    const double tolerance = 5e-15 * std::pow(10.0, std::floor(std::log10(magnitude)))
        + (std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude);
    if (std::fabs(*back - value) > tolerance)
        fail("the general form reads back as another value", input);
}

void checkText(std::string_view text, char separator)
{
    const QString wide = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    const std::optional<double> d8 = tk::parseDouble(text, separator);
    const std::optional<double> d16 = tk::parseDouble(QStringView(wide), QChar(separator));
    if (!sameResult(d8, d16))
        fail("the 8-bit and 16-bit parseDouble disagree", text);
    const std::optional<float> f8 = tk::parseFloat(text, separator);
    const std::optional<float> f16 = tk::parseFloat(QStringView(wide), QChar(separator));
    if (!sameResult(f8, f16))
        fail("the 8-bit and 16-bit parseFloat disagree", text);
    if (d8)
        checkRoundTrip(*d8, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return -1; // a number text longer than this adds no new paths, only time
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkText(text, '.');
    checkText(text, ',');

    // The 16-bit reader also sees characters beyond Latin-1 (pairs of bytes, little-endian).
    QString wide;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        wide.append(QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8))));
    const std::optional<double> d = tk::parseDouble(QStringView(wide), u'.');
    if (d)
        checkRoundTrip(*d, text);
    (void)tk::parseFloat(QStringView(wide), u'.');
    return 0;
}
