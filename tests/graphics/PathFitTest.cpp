/*
 * Checks that a path's bounding box is moved to the origin and stretched, each axis by its own
 * factor, to the target size less the stroke. fitTransform derives the origin and the two factors
 * from a box, and fitPathToSize gives the points they lead to, with their kinds kept. The cases
 * are the sample track, small shapes written as text, a box without width, and long paths fitted
 * in pieces with a callback in between.
 */
#include "toolkit/graphics/PathFit.h"

#include "PathTestHelpers.h"
#include "SampleTrack.h"

#include <gtest/gtest.h>

#include <string>

namespace tk::test {
namespace {

// The track shape is 821 x 731 with a 3 pixel stroke, so tracks are stretched over 818 x 728.
constexpr float kWidth = 821.0f;
constexpr float kHeight = 731.0f;
constexpr float kStroke = 3.0f;

TEST(PathFit, empty_data_stays_empty)
{
    EXPECT_TRUE(fitPathToSize(PathData(), kWidth, kHeight, kStroke).isEmpty());
}

TEST(PathFit, sample_track_touches_the_left_and_top_edges_and_ends_the_stroke_short_of_the_others)
{
    const PathData sample = sampleTrack();
    const PathData fitted = fitPathToSize(sample, kWidth, kHeight, kStroke);
    ASSERT_EQ(fitted.count(), sample.count());
    const auto& p = fitted.points();
    // Points 16 and 42 hold the track's smallest and largest x, points 1 and 55 its smallest and
    // largest y. A minimum has itself subtracted, so it is exactly 0. A maximum goes through a
    // rounded factor and may miss the edge by a float step, hence the looser comparison.
    EXPECT_EQ(p[16].x, 0.0f);
    EXPECT_FLOAT_EQ(p[42].x, 818.0f);
    EXPECT_EQ(p[1].y, 0.0f);
    EXPECT_FLOAT_EQ(p[55].y, 728.0f);
    EXPECT_NEAR(p[0].x, 54.92f, 0.01f);
    EXPECT_NEAR(p[0].y, 0.59f, 0.01f);
    for (std::size_t i = 0; i < p.size(); ++i)
        EXPECT_EQ(p[i].kind, sample.points()[i].kind) << "point " << i;
    const RectF box = fitted.bounds();
    EXPECT_EQ(box.left, 0.0f);
    EXPECT_EQ(box.top, 0.0f);
    EXPECT_FLOAT_EQ(box.right, 818.0f);
    EXPECT_FLOAT_EQ(box.bottom, 728.0f);
}

TEST(PathFit, sample_track_scale_factors_are_independent_per_axis)
{
    const FitTransform fit = fitTransform(sampleTrack().bounds(), kWidth, kHeight, kStroke);
    // The track is about 0.0021591 wide and 0.015903 high, so the factors are near 818 / 0.0021591
    // and 728 / 0.015903. The tolerance is one millionth of each value.
    EXPECT_NEAR(fit.scaleX, 378858.28f, 378858.28f * 1e-6f);
    EXPECT_NEAR(fit.scaleY, 45777.54f, 45777.54f * 1e-6f);
    EXPECT_EQ(fit.origin, (PointF{41.377365f, 0.982493f}));
}

// Each point is translated, rounded to float, then scaled and rounded again: the fitted value
// is bit for bit that product, not a value computed in double.
TEST(PathFit, every_point_is_translated_then_scaled_in_float_steps)
{
    const PathData sample = sampleTrack();
    const FitTransform fit = fitTransform(sample.bounds(), kWidth, kHeight, kStroke);
    const PathData fitted = fitPathToSize(sample, kWidth, kHeight, kStroke);
    for (std::size_t i = 0; i < sample.count(); ++i) {
        const float tx = sample.points()[i].x - fit.origin.x;
        const float ty = sample.points()[i].y - fit.origin.y;
        EXPECT_EQ(fitted.points()[i].x, tx * fit.scaleX) << "point " << i;
        EXPECT_EQ(fitted.points()[i].y, ty * fit.scaleY) << "point " << i;
    }
}

struct FitCase {
    const char* name;
    std::string text;
    float strokeInset;
    std::vector<PathPoint> expected;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PathFitCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(PathFitCases, stretch_the_bounding_box)
{
    const FitCase& c = GetParam();
    const PathData fitted = fitPathToSize(PathData::fromText(c.text), kWidth, kHeight, c.strokeInset);
    EXPECT_TRUE(samePoints(fitted.points(), c.expected));
}

// In the vertical case y runs from 1 to 5, so the factor is 728 / 4 = 182 and y = 2 lands on (2 -
// 1) * 182 = 182. In the last case the box is 2 by 2, which gives 409 and 364, so the control
// point (1, 1) becomes (409, 364).
INSTANTIATE_TEST_SUITE_P(Shapes, PathFitCases, ::testing::Values(
    FitCase{"one_point_lands_on_the_origin", "M5,7", kStroke, {M(0, 0)}},
    FitCase{"same_x_is_a_vertical_line_on_the_left_edge", "M3,1L3,2L3,5", kStroke, {M(0, 0), L(0, 182), L(0, 728)}},
    FitCase{"same_y_is_a_horizontal_line_on_the_top_edge", "M-1,4L1,4", kStroke, {M(0, 0), L(818, 0)}},
    FitCase{"a_diagonal_spans_the_whole_target", "M0,0L1,1", kStroke, {M(0, 0), L(818, 728)}},
    FitCase{"a_wider_stroke_shrinks_the_target", "M0,0L1,1", 10.0f, {M(0, 0), L(811, 721)}},
    FitCase{"without_a_stroke_the_whole_shape_is_the_target", "M0,0L1,1", 0.0f, {M(0, 0), L(821, 731)}},
    FitCase{"north_is_drawn_at_the_bottom", "M0,40L0,41", kStroke, {M(0, 0), L(0, 728)}},
    FitCase{"kinds_are_kept", "M0,0C1,0 1,1 2,2Z", kStroke,
            {M(0, 0), C(409, 0), C(409, 364), C(818, 728), Z(0, 0)}}));

// With all x equal the zero extent counts as 0.001, so the scale is finite and x stays 0.
TEST(PathFit, a_zero_extent_counts_as_one_thousandth)
{
    // The box is given as left, top, right, bottom: its width is 3 - 3 = 0 and its height 5 - 1 =
    // 4.
    const FitTransform fit = fitTransform(RectF{3, 1, 3, 5}, kWidth, kHeight, kStroke);
    EXPECT_EQ(fit.scaleX, 818.0f / 0.001f);
    EXPECT_EQ(fit.scaleY, 728.0f / 4.0f);
}

// Fitted in pieces, a long path gives the same points as fitted at once, with one call between
// every two pieces and none for a path of one piece.
TEST(PathFit, fitting_in_pieces_gives_the_same_points)
{
    // Calls are one fewer than the pieces, a started piece counting as one: two and a half pieces
    // of points make three, with two gaps.
    const struct {
        const char* name;
        std::size_t points;
        int calls;
    } rows[] = {
        {"one_piece", kPathFitPiece, 0},
        {"one_point_more", kPathFitPiece + 1, 1},
        {"two_and_a_half_pieces", kPathFitPiece * 5 / 2, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PathData data;
        data.moveTo({-3.7f, 40.4f});
        // Points run in rows of a thousand, x advancing within a row and y from row to row, so a
        // piece written at the wrong place would show in the comparison.
        for (std::size_t i = 1; i < row.points; ++i)
            data.lineTo({-3.7f + static_cast<float>(i % 1000) * 1e-4f, 40.4f + static_cast<float>(i / 1000) * 1e-4f});
        int calls = 0;
        const PathData pieces = fitPathToSize(data, kWidth, kHeight, kStroke, [&] { ++calls; });
        EXPECT_EQ(pieces, fitPathToSize(data, kWidth, kHeight, kStroke));
        EXPECT_EQ(calls, row.calls);
    }
}

} // namespace
} // namespace tk::test
