/*
 * Checks the conversion from hue, saturation and lightness, each from 0 to 1, to an opaque colour,
 * with one row per case run through a single comparison. The rows pin exact bytes, so a change in
 * rounding shows as well as a change in the formula.
 */
#include "toolkit/graphics/HslColor.h"

#include <gtest/gtest.h>

namespace tk {
namespace {

struct HslCase {
    const char* name;
    float h;
    float s;
    float l;
    AlphaColor expected;
};

void PrintTo(const HslCase& c, std::ostream* os) { *os << c.name; }

class HslToColor : public ::testing::TestWithParam<HslCase> {};

TEST_P(HslToColor, gives_the_colour_of_the_hue_slider)
{
    const HslCase& c = GetParam();
    // Streams in hex so that a failure reads like the rows.
    EXPECT_EQ(hslToColor(c.h, c.s, c.l), c.expected) << std::hex << hslToColor(c.h, c.s, c.l);
}

// The hue slider uses saturation 0.9 and lightness 0.5. Several rows land on a channel value of
// exactly 0.5, whose byte 127.5 must go to the even 128 ($80).
INSTANTIATE_TEST_SUITE_P(SliderHues, HslToColor, ::testing::Values(
    HslCase{"hue_0", 0.0f, 0.9f, 0.5f, 0xFFF20D0DU},
    HslCase{"hue_1_12", 1.0f / 12.0f, 0.9f, 0.5f, 0xFFF2800DU},
    HslCase{"hue_1_6", 1.0f / 6.0f, 0.9f, 0.5f, 0xFFF2F20DU},
    HslCase{"hue_1_4", 0.25f, 0.9f, 0.5f, 0xFF80F20DU},
    HslCase{"hue_1_3", 1.0f / 3.0f, 0.9f, 0.5f, 0xFF0DF20DU},
    HslCase{"hue_1_2", 0.5f, 0.9f, 0.5f, 0xFF0DF2F2U},
    HslCase{"hue_2_3", 2.0f / 3.0f, 0.9f, 0.5f, 0xFF0D0DF2U},
    HslCase{"hue_3_4", 0.75f, 0.9f, 0.5f, 0xFF800DF2U},
    HslCase{"hue_5_6", 5.0f / 6.0f, 0.9f, 0.5f, 0xFFF20DF2U},
    HslCase{"hue_1_equals_hue_0", 1.0f, 0.9f, 0.5f, 0xFFF20D0DU}));

// The last row by hand: lightness 0.25 is below 0.5, so the top channel is 0.25 x (1 + 1) = 0.5,
// or 127.5, which goes to 128 (0x80); the lowest is 2 x 0.25 - 0.5 = 0.
INSTANTIATE_TEST_SUITE_P(Extremes, HslToColor, ::testing::Values(
    HslCase{"no_saturation_is_grey_with_the_half_going_to_even", 0.3f, 0.0f, 0.5f, 0xFF808080U},
    HslCase{"no_saturation_and_no_light_is_black", 0.7f, 0.0f, 0.0f, 0xFF000000U},
    HslCase{"full_light_is_white_whatever_the_hue", 0.4f, 0.9f, 1.0f, 0xFFFFFFFFU},
    HslCase{"no_light_is_black_whatever_the_saturation", 0.4f, 0.9f, 0.0f, 0xFF000000U},
    HslCase{"full_saturation_red", 0.0f, 1.0f, 0.5f, 0xFFFF0000U},
    HslCase{"full_saturation_blue", 2.0f / 3.0f, 1.0f, 0.5f, 0xFF0000FFU},
    HslCase{"dark_branch_of_the_lightness_rule", 0.0f, 1.0f, 0.25f, 0xFF800000U}));

} // namespace
} // namespace tk
