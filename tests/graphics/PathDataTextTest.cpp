/*
 * Writes path data as text and compares it with literal strings, then reads written text back and
 * checks that the points survive. The literal cases are rows of a table run through one
 * parameterised test. The round trips use the sample track, which has only a move and lines, and a
 * short closed curve, which brings in the other two kinds.
 */
#include "toolkit/graphics/PathData.h"

#include "PathTestHelpers.h"
#include "SampleTrack.h"

#include <gtest/gtest.h>

#include <string>

namespace tk::test {
namespace {

struct WriteCase {
    const char* name;
    PathData data;
    std::string expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in a
// failure, not its raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

PathData curveAndClose()
{
    PathData d;
    d.moveTo({0, 0});
    d.curveTo({1, 2}, {3, 4}, {5, 6});
    d.closePath();
    return d;
}

// Real track points show what a float holds at fifteen digits: 41.37751f comes out as
// 41.3775100708008.
PathData firstTwoSamplePoints()
{
    const PathData sample = sampleTrack();
    return PathData({sample.points()[0], sample.points()[1]});
}

class PathTextWriting : public ::testing::TestWithParam<WriteCase> {};

TEST_P(PathTextWriting, writes_each_point_by_its_kind)
{
    EXPECT_EQ(GetParam().data.toText(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PathTextWriting, ::testing::Values(
    WriteCase{"empty_data_gives_empty_text", PathData(), ""},
    WriteCase{"sample_points_show_their_float_values", firstTwoSamplePoints(),
              "M 41.3775100708008,0.982505977153778 L 41.3775405883789,0.982492983341217 "},
    WriteCase{"a_coordinate_read_as_0_1_comes_back_longer", PathData({M(0.1f, 41.5f)}), "M 0.100000001490116,41.5 "},
    WriteCase{"whole_and_negative_numbers", PathData({M(-3, 0), L(12, -3.5f)}), "M -3,0 L 12,-3.5 "},
    WriteCase{"exponent_form_outside_the_positional_range", PathData({M(1e-5f, 1e20f)}),
              "M 9.99999974737875E-6,1.00000002004088E20 "},
    WriteCase{"six_digit_whole_part", PathData({L(123456.789f, 0.0001f)}), "L 123456.7890625,9.99999974737875E-5 "},
    WriteCase{"a_curve_writes_three_pairs_and_a_close_only_its_letter", curveAndClose(), "M 0,0 C 1,2 3,4 5,6 Z "},
    WriteCase{"a_curve_cut_short_writes_the_points_it_has", PathData({M(0, 0), C(1, 2), C(3, 4)}), "M 0,0 C 1,2 3,4 "}));

// Fifteen significant digits hold every float exactly, so text written from path data reads
// back to the same points.
TEST(PathTextRoundTrip, the_sample_track_reads_back_to_the_same_points)
{
    const PathData sample = sampleTrack();
    const std::string text = sample.toText();
    EXPECT_EQ(PathData::fromText(text), sample);
    // The space that separates points also follows the last one, as in the table's expected
    // strings.
    EXPECT_EQ(text.back(), ' ');
}

TEST(PathTextRoundTrip, curves_and_closes_read_back_to_the_same_points)
{
    const PathData data = curveAndClose();
    EXPECT_TRUE(samePoints(PathData::fromText(data.toText()).points(), data.points()));
}

} // namespace
} // namespace tk::test
