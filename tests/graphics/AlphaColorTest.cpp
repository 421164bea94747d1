/*
 * Pins down how a 32-bit colour packs its channels, how it passes to and from QColor, and which
 * texts stand for a colour. The lookup of names and the reading of colour texts share one row type
 * but differ in what they accept: the lookup takes cla names alone, the parser takes those and
 * also hex digits behind x or $. A last test compares the names with Qt's own list.
 */
#include "toolkit/graphics/AlphaColor.h"

#include <QColor>

#include <gtest/gtest.h>

#include <optional>

namespace tk {
namespace {

TEST(AlphaColor, channels_sit_in_the_order_alpha_red_green_blue)
{
    constexpr AlphaColor c = makeColor(0x70, 0xF6, 0x9E, 0x2D);
    // Checked while compiling, so makeColor must stay constexpr.
    static_assert(c == 0x70F69E2DU);
    EXPECT_EQ(alpha(c), 0x70);
    EXPECT_EQ(red(c), 0xF6);
    EXPECT_EQ(green(c), 0x9E);
    EXPECT_EQ(blue(c), 0x2D);
}

TEST(AlphaColor, converts_to_and_from_qcolor_unchanged)
{
    const QColor q = toQColor(0x70F69E2DU);
    EXPECT_EQ(q.alpha(), 0x70);
    EXPECT_EQ(q.red(), 0xF6);
    EXPECT_EQ(q.green(), 0x9E);
    EXPECT_EQ(q.blue(), 0x2D);
    EXPECT_EQ(fromQColor(q), 0x70F69E2DU);
    EXPECT_EQ(fromQColor(QColor(255, 0, 0)), claRed);
}

// One text and its colour. No value means that the text is refused, which differs from the value
// 0: claNull is a known name for 0x00000000.
struct ColorCase {
    const char* name;
    const char16_t* text;
    std::optional<AlphaColor> expected;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of ColorCase.
// Without it a failure would show the raw bytes of the row.
void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }

class NamedColorLookup : public ::testing::TestWithParam<ColorCase> {};

TEST_P(NamedColorLookup, finds_the_value)
{
    EXPECT_EQ(namedColor(QStringView(GetParam().text)), GetParam().expected);
}

// Upper and lower case count as the same, but the prefix must be there and the rest must match in
// full.
INSTANTIATE_TEST_SUITE_P(Names, NamedColorLookup, ::testing::Values(
    ColorCase{"first_of_the_list", u"claAliceblue", 0xFFF0F8FFU},
    ColorCase{"last_of_the_list_in_capitals", u"CLAYELLOWGREEN", 0xFF9ACD32U},
    ColorCase{"red", u"claRed", claRed},
    ColorCase{"dim_gray", u"claDimgray", 0xFF696969U},
    ColorCase{"gray_is_half_grey", u"claGray", 0xFF808080U},
    ColorCase{"grey_spelling", u"claGrey", 0xFF808080U},
    ColorCase{"light_gray", u"claLightgray", 0xFFD3D3D3U},
    ColorCase{"black", u"claBlack", 0xFF000000U},
    ColorCase{"white_in_mixed_case", u"ClAwHiTe", 0xFFFFFFFFU},
    ColorCase{"null_is_fully_transparent", u"claNull", 0x00000000U},
    ColorCase{"longest_name", u"claLightgoldenrodyellow", 0xFFFAFAD2U},
    ColorCase{"the_prefix_is_required", u"Red", std::nullopt},
    ColorCase{"the_prefix_alone_is_no_name", u"cla", std::nullopt},
    ColorCase{"unknown_name", u"claFoo", std::nullopt},
    ColorCase{"a_name_with_a_space_is_unknown", u"cla Red", std::nullopt},
    ColorCase{"transparent_is_not_a_cla_name", u"claTransparent", std::nullopt},
    ColorCase{"non_ascii_letters", u"claRöd", std::nullopt},
    ColorCase{"empty_text", u"", std::nullopt}));

class ColorTextParsing : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorTextParsing, reads_hex_or_names)
{
    EXPECT_EQ(parseColorText(QStringView(GetParam().text)), GetParam().expected);
}

// A hex text is one prefix character and exactly eight digits, alpha first: x70F69E2D gives alpha
// 0x70, while seven or nine digits are refused rather than padded or cut.
INSTANTIATE_TEST_SUITE_P(Texts, ColorTextParsing, ::testing::Values(
    ColorCase{"x_and_eight_digits", u"xFF505050", 0xFF505050U},
    ColorCase{"alpha_below_opaque", u"x70F69E2D", 0x70F69E2DU},
    ColorCase{"dollar_with_lower_case_digits", u"$ff00ff00", 0xFF00FF00U},
    ColorCase{"transparent_with_a_hue", u"x00F5AB28", 0x00F5AB28U},
    ColorCase{"a_name", u"claWhite", 0xFFFFFFFFU},
    ColorCase{"the_null_name", u"claNull", 0x00000000U},
    ColorCase{"seven_digits", u"xFF50505", std::nullopt},
    ColorCase{"nine_digits", u"xFF5050500", std::nullopt},
    ColorCase{"a_digit_that_is_no_hex_digit", u"xFF50505G", std::nullopt},
    ColorCase{"no_prefix", u"FF505050", std::nullopt},
    ColorCase{"hash_prefix_is_not_ours", u"#FF505050", std::nullopt}));

// Qt knows the same web colour names; every one of them must be known with the prefix and give
// the same value. This catches a mistyped or missing entry in our table.
TEST(NamedColorLookup, knows_every_web_colour_name_that_qt_knows)
{
    int checked = 0;
    for (const QString& name : QColor::colorNames()) {
        if (name == QLatin1String("transparent"))
            continue;
        const std::optional<AlphaColor> ours = namedColor(QString(QLatin1String("cla") + name));
        // Stops the test before the next line reads a missing value.
        ASSERT_TRUE(ours.has_value()) << qPrintable(name);
        EXPECT_EQ(*ours, QColor::fromString(name).rgba()) << qPrintable(name);
        ++checked;
    }
    // Guards against a list so short, or empty, that the loop proves little.
    EXPECT_GE(checked, 140);
}

} // namespace
} // namespace tk
