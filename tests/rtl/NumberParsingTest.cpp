#include "toolkit/rtl/Exception.h"
#include "toolkit/rtl/FormatSettings.h"
#include "toolkit/rtl/NumberParsing.h"
#include "toolkit/rtl/ScopedDecimalSeparator.h"

#include "tests/rtl/DecimalTexts.h"

#include <gtest/gtest.h>

#include <ostream>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// The expected value is compared with ==, so a row must give the double its literal stands for,
// but a zero may have either sign.
struct ValidRow {
    const char* name;
    const char16_t* text;
    double expected;
    friend void PrintTo(const ValidRow& row, std::ostream* os) { *os << row.name; }
};

// Two tests share this fixture, so a row added to the table is read both as 16-bit and as 8-bit
// text.
class ParseDoubleAcceptsTest : public ::testing::TestWithParam<ValidRow> { };

TEST_P(ParseDoubleAcceptsTest, reads_the_value_with_a_dot_separator)
{
    const ValidRow& row = GetParam();
    const std::optional<double> value = tk::parseDouble(QStringView(row.text), u'.');
    ASSERT_TRUE(value.has_value()) << QString::fromUtf16(row.text).toStdString();
    EXPECT_EQ(*value, row.expected);
}

TEST_P(ParseDoubleAcceptsTest, reads_the_same_value_from_8_bit_text)
{
    const ValidRow& row = GetParam();
    const std::string bytes = QString::fromUtf16(row.text).toStdString();
    const std::optional<double> value = tk::parseDouble(std::string_view(bytes), '.');
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, row.expected);
    // No row expects 7, so a call that reports success without writing the result is noticed.
    double written = 7;
    ASSERT_TRUE(tk::parseDouble(std::string_view(bytes), '.', written));
    // The bits must match so that a row such as "-." gives the same sign of zero through both
    // 8-bit overloads.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(written), std::bit_cast<std::uint64_t>(*value));
}

// A separator counts as a mantissa even without digits, so "." and ".e5" are zero. Leading zeros
// in an exponent do not use up its limit: 5e0000000001 is 50. A value too small for a double is
// accepted as zero, as 1e-500 shows, while one too large is in the table of refused texts.
INSTANTIATE_TEST_SUITE_P(Rules, ParseDoubleAcceptsTest, ::testing::Values(
    ValidRow {"plain_integer", u"12", 12.0},
    ValidRow {"typical_latitude", u"41.37751", 41.37751},
    ValidRow {"negative_longitude", u"-3.7038", -3.7038},
    ValidRow {"leading_plus", u"+2.5", 2.5},
    ValidRow {"spaces_around", u"  7.25   ", 7.25},
    ValidRow {"space_before_sign", u" -1", -1.0},
    ValidRow {"lone_separator_is_zero", u".", 0.0},
    ValidRow {"signed_lone_separator_is_zero", u"-.", 0.0},
    ValidRow {"no_integer_digits", u".5", 0.5},
    ValidRow {"no_fraction_digits", u"5.", 5.0},
    ValidRow {"upper_case_exponent", u"1E3", 1000.0},
    ValidRow {"lower_case_exponent", u"2.5e-3", 0.0025},
    ValidRow {"exponent_with_plus", u"1e+2", 100.0},
    ValidRow {"exponent_after_lone_separator", u".e5", 0.0},
    ValidRow {"exponent_just_below_limit", u"1e-499", 0.0},
    ValidRow {"exponent_reaching_limit_underflows_to_zero", u"1e-500", 0.0},
    ValidRow {"exponent_with_leading_zeros", u"5e0000000001", 50.0},
    ValidRow {"many_leading_zeros", u"000000000000000000000000000001.5", 1.5},
    ValidRow {"thirty_digit_coordinate", u"47.644548000000000000000000000001", 47.644548},
    ValidRow {"smallest_subnormal", u"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
    ValidRow {"largest_double", u"1.7976931348623157e308", std::numeric_limits<double>::max()},
    ValidRow {"tiny_after_many_zeros", u"0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001", 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct InvalidRow {
    const char* name;
    const char16_t* text;
    friend void PrintTo(const InvalidRow& row, std::ostream* os) { *os << row.name; }
};

class ParseDoubleRejectsTest : public ::testing::TestWithParam<InvalidRow> { };

TEST_P(ParseDoubleRejectsTest, gives_no_value)
{
    const InvalidRow& row = GetParam();
    EXPECT_FALSE(tk::parseDouble(QStringView(row.text), u'.').has_value());
    const std::string bytes = QString::fromUtf16(row.text).toStdString();
    EXPECT_FALSE(tk::parseDouble(std::string_view(bytes), '.').has_value());
    // A refused text must leave the caller's variable as it was, so a default stored there
    // beforehand survives.
    double untouched = 7;
    EXPECT_FALSE(tk::parseDouble(std::string_view(bytes), '.', untouched));
    EXPECT_EQ(untouched, 7);
}

// Spaces are allowed around a number, but tabs and line breaks are not. 1e400 is well formed, yet
// it is beyond the largest double, about 1.8e308, and gives no value instead of infinity. 1e5000
// has already reached an exponent of 500 after three digits and still has one to come. The words
// for NaN and infinity are refused too, so those two texts that formatGeneral writes cannot be
// read back.
INSTANTIATE_TEST_SUITE_P(Rules, ParseDoubleRejectsTest, ::testing::Values(
    InvalidRow {"empty", u""},
    InvalidRow {"only_spaces", u"   "},
    InvalidRow {"only_sign", u"-"},
    InvalidRow {"decimal_comma", u"41,5"},
    InvalidRow {"two_separators", u"1.2.3"},
    InvalidRow {"two_signs", u"--1"},
    InvalidRow {"space_after_sign", u"- 1"},
    InvalidRow {"space_inside_digits", u"1 2"},
    InvalidRow {"tab_before", u"\t1"},
    InvalidRow {"line_break_after", u"1\n"},
    InvalidRow {"thousands_separator", u"1,000.5"},
    InvalidRow {"hexadecimal", u"0x1A"},
    InvalidRow {"nan_word", u"NaN"},
    InvalidRow {"inf_word", u"INF"},
    InvalidRow {"exponent_without_digits", u"1e"},
    InvalidRow {"exponent_sign_without_digits", u"1e-"},
    InvalidRow {"exponent_without_mantissa", u"e5"},
    InvalidRow {"digit_after_exponent_reached_limit", u"1e5000"},
    InvalidRow {"long_exponent_is_cut_short", u"1e99999999999999999999999999"},
    InvalidRow {"overflow", u"1e400"},
    InvalidRow {"overflow_at_limit", u"-1e500"},
    InvalidRow {"trailing_letter", u"12a"},
    InvalidRow {"second_exponent", u"1e2e3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseDouble, uses_the_given_separator_and_no_other)
{
    EXPECT_EQ(tk::parseDouble(u"41,5", u','), 41.5);
    EXPECT_FALSE(tk::parseDouble(u"41.5", u',').has_value());
    // A lone separator is zero here as well, which shows that the rule follows the separator
    // passed in and not the dot.
    EXPECT_EQ(tk::parseDouble(",", ','), 0.0);
}

TEST(ParseDouble, stops_at_nothing_short_of_the_whole_text)
{
    // A NUL is an ordinary character here: the view's length, not a terminator, ends the text.
    const char16_t text[] = {u'1', u'\0', u'2'};
    EXPECT_FALSE(tk::parseDouble(QStringView(text, 3), u'.').has_value());
    // The literal is split because "\02" would be read as a single octal escape. The explicit
    // length of 3 carries the view past the NUL.
    EXPECT_FALSE(tk::parseDouble(std::string_view("1\0" "2", 3), '.').has_value());
    EXPECT_EQ(tk::parseDouble(QStringView(text, 1), u'.'), 1.0);
}

TEST(ParseDouble, keeps_the_sign_of_zero)
{
    const std::optional<double> zero = tk::parseDouble(u"-0", u'.');
    ASSERT_TRUE(zero.has_value());
    EXPECT_TRUE(std::signbit(*zero));
    // The value is far below the smallest subnormal, about 4.9e-324, so it becomes zero but has to
    // keep its minus sign.
    const std::optional<double> underflow = tk::parseDouble(u"-1e-400", u'.');
    ASSERT_TRUE(underflow.has_value());
    EXPECT_EQ(*underflow, 0.0);
    // Needed beside the comparison above, which holds for either sign of zero.
    EXPECT_TRUE(std::signbit(*underflow));
}

TEST(ParseDouble, rounds_correctly_at_a_halfway_case)
{
    // 2^53 + 1 lies exactly between two doubles; the even neighbour 2^53 must win, and one more
    // digit far behind tips it to the upper neighbour.
    EXPECT_EQ(tk::parseDouble(u"9007199254740993", u'.'), 9007199254740992.0);
    EXPECT_EQ(tk::parseDouble(u"9007199254740993.00000000000000000001", u'.'), 9007199254740994.0);
}

// Numbers of every length and scale, around the short exact way (up to 2^53 in the digits,
// powers of ten up to 22) and past it, each read as std::from_chars reads the same text: the
// same double, bit for bit, sign of zero included.
TEST(ParseDouble, gives_the_correctly_rounded_double_for_every_length_and_scale)
{
    // A fixed seed gives the same sequence of engine values in each run, so a failure can be
    // repeated.
    std::mt19937_64 random(20261221);
    for (int round = 0; round < 200000; ++round) {
        const DecimalText number = randomDecimalText(random);
        const std::optional<double> read16 = tk::parseDouble(QString::fromStdString(number.text), u'.');
        const std::optional<double> read8 = tk::parseDouble(std::string_view(number.text), '.');
        ASSERT_TRUE(read16.has_value() && read8.has_value()) << number.text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*read16), std::bit_cast<std::uint64_t>(number.value)) << number.text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*read8), std::bit_cast<std::uint64_t>(number.value)) << number.text;
    }
}

// The 8-bit reading takes a short way for the usual coordinate ("-3.7012345"); the 16-bit one
// reads every text in full. Over random texts made of the rules' pieces and near misses, with
// separators that are also spaces, signs, digits or exponent letters, both give the same: the
// same double bit for bit, or no number.
TEST(ParseDouble, reads_8_bit_text_as_the_same_16_bit_text_reads)
{
    const char* pieces[] = {"0", "1", "5", "9", "00", "99999", "1234567890", "9007199254740993", ".", ",", "-", "+",
                            " ", "  ", "e", "E", "e-", "e+", "e22", "e-23", "x", "\t", "1e500"};
    // Several of these also occur in the pieces with another meaning. With 'e' as the separator,
    // for example, the same character could start an exponent, and both readings must settle that
    // in the same way.
    const char separators[] = {'.', ',', ' ', '-', 'e', '5'};
    std::mt19937_64 random(20261222);
    for (int round = 0; round < 100000; ++round) {
        std::string text;
        // The count is drawn once, from 0 to 6, so some rounds test the empty text.
        for (int i = static_cast<int>(random() % 7); i > 0; --i)
            text += pieces[random() % std::size(pieces)];
        // Two rounds in three use the dot, which keeps enough texts valid; the others draw from
        // the list, where the dot can come up again.
        const char separator = random() % 3 ? '.' : separators[random() % std::size(separators)];
        const std::optional<double> read8 = tk::parseDouble(std::string_view(text), separator);
        const std::optional<double> read16 = tk::parseDouble(QString::fromLatin1(text), QChar(separator));
        // Checked before the values: once both agree on having a number, testing read8 alone is
        // enough to dereference both.
        ASSERT_EQ(read8.has_value(), read16.has_value()) << "\"" << text << "\" with '" << separator << "'";
        if (read8)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(*read8), std::bit_cast<std::uint64_t>(*read16)) << "\"" << text << "\"";
    }
}

TEST(ParseDouble, without_separator_argument_follows_the_process_setting)
{
    {
        // The inner block ends this override before the next one begins, so the two settings do
        // not nest.
        tk::ScopedDecimalSeparator comma(u',');
        EXPECT_EQ(tk::parseDouble(u"2,5"), 2.5);
        EXPECT_FALSE(tk::parseDouble(u"2.5").has_value());
    }
    {
        tk::ScopedDecimalSeparator dot(u'.');
        EXPECT_EQ(tk::parseDouble(u"2.5"), 2.5);
    }
}

TEST(ParseFloat, rounds_once_to_the_nearest_float)
{
    // Read through a double first, this text would round twice: to the exact halfway point
    // between two floats, and from there to the even one below.
    const char* text = "1.00000005960464477550";
    // The halfway point between 1 and the next float is 1 + 2^-24, or 1.000000059604644775390625.
    // The text lies about 1.1e-19 above it, far less than the spacing of doubles there, about
    // 2.2e-16, so a double would lose the difference. A direct reading rounds up to 1 + 2^-23.
    const std::optional<float> direct = tk::parseFloat(std::string_view(text), '.');
    ASSERT_TRUE(direct.has_value());
    EXPECT_EQ(*direct, 1.0f + std::numeric_limits<float>::epsilon());
    EXPECT_EQ(tk::parseFloat(QString::fromLatin1(text), u'.'), direct);
}

TEST(ParseFloat, gives_back_the_float_a_shortest_text_stands_for)
{
    // Coordinates of a stored track, each written in the shortest form of its float.
    for (const char* text : {"41.37751", "0.982506", "41.377506", "0.99807", "41.379524", "0.982493"}) {
        const std::optional<float> value = tk::parseFloat(std::string_view(text), '.');
        ASSERT_TRUE(value.has_value()) << text;
        // std::stof supplies the reference value and takes its decimal point from the C locale, so
        // this comparison needs that locale to use a dot.
        EXPECT_EQ(*value, std::stof(text)) << text;
    }
}

TEST(ParseFloat, refuses_what_a_float_cannot_hold_and_follows_the_same_text_rules)
{
    // The largest float is about 3.4e38, so 1e39 is refused although a double could hold it.
    EXPECT_FALSE(tk::parseFloat(std::string_view("1e39"), '.').has_value());
    // Below half of the smallest subnormal float, about 1.4e-45, the result is zero and not a
    // refusal.
    EXPECT_EQ(tk::parseFloat(std::string_view("1e-50"), '.'), 0.0f);
    EXPECT_FALSE(tk::parseFloat(u"+", u'.').has_value());
    EXPECT_FALSE(tk::parseFloat(u"1-2", u'.').has_value());
    EXPECT_EQ(tk::parseFloat(u" +3E1 ", u'.'), 30.0f);
}

TEST(ToDouble, raises_a_convert_error_naming_the_untrimmed_text)
{
    // Makes the comma in the text below an invalid character whatever the system locale is.
    tk::ScopedDecimalSeparator dot(u'.');
    EXPECT_EQ(tk::toDouble(u"-3.25"), -3.25);
    try {
        (void)tk::toDouble(u" 41,5 ");
        FAIL() << "no exception";
    } catch (const tk::EConvertError& e) {
        // The message must quote both outer spaces, although spaces around a number are accepted
        // when parsing; the comma is what makes this text invalid.
        EXPECT_EQ(e.message(), QStringLiteral("' 41,5 ' is not a valid floating point value"));
    }
}

} // namespace
