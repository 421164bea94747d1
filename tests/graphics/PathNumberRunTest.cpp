// The path reader converts its number runs in place; it must agree with the general number
// rules on every run it can meet.
#include "toolkit/graphics/PathData.h"
#include "toolkit/rtl/NumberText.h"

#include "tests/rtl/DecimalTexts.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

TEST(PathNumberRuns, agree_with_the_general_number_rules)
{
    std::mt19937 random(20261221);
    const std::string alphabet = "0123456789.-e";
    std::uniform_int_distribution<int> length(1, 9);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    int valid = 0;
    for (int round = 0; round < 200000; ++round) {
        std::string run;
        const int n = length(random);
        for (int i = 0; i < n; ++i)
            run += alphabet[pick(random)];
        // A run followed by a comma and a plain second number: the point is kept exactly when
        // the run is a valid number.
        const tk::PathData data = tk::PathData::fromText("M" + run + ",1");
        std::optional<double> expected = tk::parseDecimal(std::string_view(run), '.');
        // Coordinates are 32-bit: a number beyond their range is left out like an invalid one.
        if (expected && !std::isfinite(static_cast<float>(*expected)))
            expected.reset();
        if (!expected) {
            EXPECT_TRUE(data.isEmpty()) << "run '" << run << "' should be refused";
            continue;
        }
        ++valid;
        ASSERT_EQ(data.points().size(), 1u) << "run '" << run << "'";
        EXPECT_EQ(data.points()[0].x, static_cast<float>(*expected)) << "run '" << run << "'";
    }
    EXPECT_GT(valid, 1000); // the alphabet makes valid runs often enough for this to mean something
}

// Coordinates as tracks write them and far beyond: read as std::from_chars reads the run,
// rounded once more to 32 bits (and left out beyond their range).
TEST(PathNumberRuns, give_the_correctly_rounded_value_for_every_length_and_scale)
{
    std::mt19937_64 random(20261222);
    for (int round = 0; round < 100000; ++round) {
        const DecimalText number = randomDecimalText(random);
        const tk::PathData data = tk::PathData::fromText("M" + number.text + ",1");
        const float expected = static_cast<float>(number.value);
        if (!std::isfinite(expected)) {
            ASSERT_TRUE(data.isEmpty()) << "run '" << number.text << "' is beyond 32 bits";
            continue;
        }
        ASSERT_EQ(data.points().size(), 1u) << "run '" << number.text << "'";
        ASSERT_EQ(std::bit_cast<std::uint32_t>(data.points()[0].x), std::bit_cast<std::uint32_t>(expected))
            << "run '" << number.text << "'";
    }
}

struct RunRow {
    const char* name;
    const char* run;
    bool valid;
    float x;
};

class PathNumberRunRows : public ::testing::TestWithParam<RunRow> {};

TEST_P(PathNumberRunRows, read_as_the_rules_say)
{
    const RunRow& row = GetParam();
    const tk::PathData data = tk::PathData::fromText(std::string("M") + row.run + ",1");
    if (!row.valid) {
        EXPECT_TRUE(data.isEmpty());
        return;
    }
    ASSERT_EQ(data.points().size(), 1u);
    EXPECT_EQ(data.points()[0].x, row.x);
}

INSTANTIATE_TEST_SUITE_P(Runs, PathNumberRunRows,
    ::testing::Values(RunRow {"lone_point_is_zero", ".", true, 0.0f},
                      RunRow {"minus_point_is_zero", "-.", true, -0.0f},
                      RunRow {"exponent_at_the_limit", "1e499", false, 0.0f},
                      RunRow {"tiny_is_zero", "1e-499", true, 0.0f},
                      RunRow {"exponent_digit_after_500", "1e5000", false, 0.0f},
                      RunRow {"exponent_without_digits", "1e", false, 0.0f},
                      RunRow {"two_points", "1.2.3", false, 0.0f},
                      RunRow {"minus_inside", "1-2", false, 0.0f},
                      RunRow {"ordinary", "-3.25", true, -3.25f},
                      RunRow {"beyond_float_range", "1e300", false, 0.0f},
                      RunRow {"leading_zeros_in_exponent", "5e-0001", true, 0.5f}),
    [](const ::testing::TestParamInfo<RunRow>& info) { return std::string(info.param.name); });
