/*
 * Checks two text helpers, one that upper-cases ASCII letters alone and one that puts arguments
 * into the "%s" places of a pattern, in order.
 */
#include "toolkit/rtl/TextFunctions.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

TEST(AsciiUpper, changes_only_the_letters_a_to_z)
{
    EXPECT_EQ(tk::asciiUpper(u".txt"), QStringLiteral(".TXT"));
    EXPECT_EQ(tk::asciiUpper(u".TxT"), QStringLiteral(".TXT"));
    // "@", "[", "`" and "{" are the direct neighbours of A to Z and a to z, so a range that is one
    // too wide would change one of them.
    EXPECT_EQ(tk::asciiUpper(u"az@[`{09"), QStringLiteral("AZ@[`{09"));
    // Non-ASCII letters stay as they are, whatever the user's language would upper-case them to.
    EXPECT_EQ(tk::asciiUpper(u"\u00E9\u0131\u00DF"), QStringLiteral("\u00E9\u0131\u00DF"));
    EXPECT_EQ(tk::asciiUpper(u""), QString());
}

struct FormatRow {
    const char* name;
    const char16_t* pattern;
    std::vector<const char16_t*> arguments;
    const char16_t* expected;
    friend void PrintTo(const FormatRow& row, std::ostream* os) { *os << row.name; }
};

class FormatMessageTest : public ::testing::TestWithParam<FormatRow> { };

TEST_P(FormatMessageTest, fills_each_placeholder_with_the_next_argument)
{
    const FormatRow& row = GetParam();
    QString text;
    // A braced list has its length fixed where it is written, so each argument count needs its own
    // call. The last case passes two, the most a row may hold.
    switch (row.arguments.size()) {
    case 0: text = tk::formatMessage(row.pattern, {}); break;
    case 1: text = tk::formatMessage(row.pattern, {row.arguments[0]}); break;
    default: text = tk::formatMessage(row.pattern, {row.arguments[0], row.arguments[1]}); break;
    }
    EXPECT_EQ(text, QString::fromUtf16(row.expected));
}

// Text that was filled in is not scanned again: with "%s%1" and "x", the "%s" brought in by the
// first argument stays as it is and "x" goes to the pattern's second place. Only "%s" and "%%" are
// special, so "%d", "%1" and a "%" at the end are copied.
INSTANTIATE_TEST_SUITE_P(Patterns, FormatMessageTest, ::testing::Values(
    FormatRow {"open_error", u"Cannot open file \"%s\". %s", {u"/t/r.gpx", u"Permission denied"}, u"Cannot open file \"/t/r.gpx\". Permission denied"},
    FormatRow {"field_error", u"'%s' is not a valid floating point value for field '%s'", {u"41,5", u"lat"}, u"'41,5' is not a valid floating point value for field 'lat'"},
    FormatRow {"placeholder_inside_argument_is_not_filled", u"%s and %s", {u"%s%1", u"x"}, u"%s%1 and x"},
    FormatRow {"double_percent_writes_one", u"100%% of %s", {u"it"}, u"100% of it"},
    FormatRow {"other_percent_stands_for_itself", u"%d %1 %", {}, u"%d %1 %"},
    FormatRow {"line_break_kept", u"Message: %s\r\nClassName: %s", {u"m", u"EDatabaseError"}, u"Message: m\r\nClassName: EDatabaseError"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
