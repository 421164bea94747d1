/*
 * Checks the text that formatGeneral gives for a double: which form it takes, how it rounds, and
 * which separator it writes. A table of named rows covers the rules with a dot, and single tests
 * cover other separators, the process-wide default and fewer digits. The last test sends random
 * values through formatGeneral and back through parseDouble, which ties the writer and the reader
 * together.
 */
#include "toolkit/rtl/NumberFormatting.h"
#include "toolkit/rtl/NumberParsing.h"
#include "toolkit/rtl/ScopedDecimalSeparator.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <random>

namespace {

// GoogleTest finds PrintTo by argument-dependent lookup, so a failing row is reported by its name
// and not as raw bytes.
struct FormatRow {
    const char* name;
    double value;
    const char* expected;
    friend void PrintTo(const FormatRow& row, std::ostream* os) { *os << row.name; }
};

class FormatGeneralTest : public ::testing::TestWithParam<FormatRow> { };

TEST_P(FormatGeneralTest, writes_fifteen_significant_digits_in_the_general_form)
{
    const FormatRow& row = GetParam();
    EXPECT_EQ(tk::formatGeneral(row.value, u'.'), QString::fromLatin1(row.expected));
}

// The form depends on the size of the rounded value: 0.0001 is still positional and 0.00001 is
// not, and 1E15 is the first power of ten with an exponent. 999999999999999.9 has fifteen integer
// digits, but rounding to fifteen digits carries it to 1E15. Exponents have neither a plus sign
// nor leading zeros. The row name becomes part of the test name, so it must be unique and hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, FormatGeneralTest, ::testing::Values(
    FormatRow {"zero", 0.0, "0"},
    FormatRow {"negative_zero_has_no_sign", -0.0, "0"},
    FormatRow {"whole_number_has_no_separator", 12.0, "12"},
    FormatRow {"negative_fraction", -3.5, "-3.5"},
    FormatRow {"ten_thousandth_stays_positional", 0.0001, "0.0001"},
    FormatRow {"hundred_thousandth_switches_to_exponent", 0.00001, "1E-5"},
    FormatRow {"negative_small_exponent", -0.000012345, "-1.2345E-5"},
    FormatRow {"fifteen_digit_integer_stays_positional", 123456789012345.0, "123456789012345"},
    FormatRow {"ten_to_the_fifteenth_switches_to_exponent", 1e15, "1E15"},
    FormatRow {"sixteen_digits_round_to_fifteen", 1234567890123456.0, "1.23456789012346E15"},
    FormatRow {"whole_number_padded_with_zeros", 120000.0, "120000"},
    FormatRow {"large_exponent", 6.02214076e23, "6.02214076E23"},
    FormatRow {"three_digit_exponent", 1.5e300, "1.5E300"},
    FormatRow {"smallest_subnormal", std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    FormatRow {"binary_noise_is_rounded_away", 0.1 + 0.2, "0.3"},
    FormatRow {"third_rounds_down", 1.0 / 3.0, "0.333333333333333"},
    FormatRow {"two_thirds_rounds_up", 2.0 / 3.0, "0.666666666666667"},
    FormatRow {"rounding_carries_into_a_new_digit", 999999999999999.9, "1E15"},
    FormatRow {"rounding_carries_below_one", 0.99999999999999999, "1"},
    FormatRow {"float_tenth_shows_its_binary_value", double(0.1f), "0.100000001490116"},
    FormatRow {"float_coordinate", double(41.37751f), "41.3775100708008"},
    FormatRow {"float_small_coordinate", double(0.982506f), "0.982505977153778"},
    FormatRow {"float_that_is_exact", double(41.5f), "41.5"},
    FormatRow {"not_a_number", std::numeric_limits<double>::quiet_NaN(), "NAN"},
    FormatRow {"infinity", std::numeric_limits<double>::infinity(), "INF"},
    FormatRow {"negative_infinity", -std::numeric_limits<double>::infinity(), "-INF"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatGeneral, writes_the_given_separator_in_both_forms)
{
    EXPECT_EQ(tk::formatGeneral(41.5, u','), QStringLiteral("41,5"));
    EXPECT_EQ(tk::formatGeneral(-3.25, u','), QStringLiteral("-3,25"));
    EXPECT_EQ(tk::formatGeneral(0.001, u','), QStringLiteral("0,001"));
    EXPECT_EQ(tk::formatGeneral(2.5e-7, u','), QStringLiteral("2,5E-7"));
    EXPECT_EQ(tk::formatGeneral(1234567.0, u','), QStringLiteral("1234567"));
}

TEST(FormatGeneral, without_separator_argument_follows_the_process_setting)
{
    // Changes the shared setting for the length of this test; the call below passes no separator
    // and so picks up the comma.
    tk::ScopedDecimalSeparator comma(u',');
    EXPECT_EQ(tk::formatGeneral(-3.25), QStringLiteral("-3,25"));
}

TEST(FormatGeneral, honours_fewer_significant_digits)
{
    EXPECT_EQ(tk::formatGeneral(3.14159, u'.', 3), QStringLiteral("3.14"));
    // Two digits give 0.00050, and the trailing zero is dropped.
    EXPECT_EQ(tk::formatGeneral(0.00049999, u'.', 2), QStringLiteral("0.0005"));
    // Two digits give 99 followed by four zeros: the lost digits are filled up and the number
    // stays positional.
    EXPECT_EQ(tk::formatGeneral(987654.0, u'.', 2), QStringLiteral("990000"));
}

TEST(FormatGeneral, reads_back_within_the_precision_it_writes)
{
    // Whatever form a number takes, the reader must take it back, and with 15 digits kept the
    // value may move by no more than half a unit of the fifteenth digit.
    std::mt19937_64 random(20240521);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    // Odd rounds are negative, so both signs go through the same range of scales.
    for (int i = 0; i < 2000; ++i) {
        const double value = (i % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent(random));
        const QString text = tk::formatGeneral(value, u'.');
        const std::optional<double> back = tk::parseDouble(text, u'.');
        ASSERT_TRUE(back.has_value()) << text.toStdString();
        // The relative error is largest for a mantissa near 1, where the fifteenth digit is worth
        // 1e-14 and half of it 5e-15 of the value. The bound is slightly wider to leave room for
        // binary rounding on the way back.
        EXPECT_LE(std::fabs(*back - value), std::fabs(value) * 5.1e-15) << text.toStdString();
    }
}

} // namespace
