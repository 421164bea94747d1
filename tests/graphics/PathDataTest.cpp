/*
 * Builds small paths through the move, line, curve and close calls or from a ready list of points,
 * then compares the stored points, the place a close returns to and the bounds with literal
 * values. Each test makes its own paths, so none depends on another.
 */
#include "toolkit/graphics/PathData.h"

#include "PathTestHelpers.h"

#include <gtest/gtest.h>

namespace tk::test {
namespace {

TEST(PathData, builders_append_points_of_their_kind)
{
    PathData d;
    EXPECT_TRUE(d.isEmpty());
    d.moveTo({1, 2});
    d.lineTo({3, 4});
    d.curveTo({5, 6}, {7, 8}, {9, 10});
    d.closePath();
    EXPECT_TRUE(samePoints(d.points(), {M(1, 2), L(3, 4), C(5, 6), C(7, 8), C(9, 10), Z(1, 2)}));
    d.clear();
    EXPECT_TRUE(d.isEmpty());
}

TEST(PathData, a_close_goes_back_to_the_start_of_its_own_figure)
{
    PathData d;
    d.moveTo({1, 1});
    d.lineTo({2, 2});
    d.moveTo({5, 5});
    d.lineTo({6, 6});
    d.closePath();
    EXPECT_EQ(d.points().back(), Z(5, 5));

    // Data taken as a whole list keeps the last move as the figure start.
    PathData taken({M(1, 1), L(2, 2), M(7, 8), L(9, 9)});
    taken.closePath();
    EXPECT_EQ(taken.points().back(), Z(7, 8));
}

TEST(PathData, bounds_hold_every_point_including_control_points)
{
    EXPECT_EQ(PathData().bounds(), RectF{});
    EXPECT_EQ(PathData({M(3, 4)}).bounds(), (RectF{3, 4, 3, 4}));
    EXPECT_EQ(PathData({M(3, 4), L(-1, 10), L(2, -6)}).bounds(), (RectF{-1, -6, 3, 10}));
    PathData curve;
    curve.moveTo({0, 0});
    // The drawn arch stays inside these limits: -5, 15, -2 and 20 come from the two control
    // points, so bounds taken from the curve itself would fail here.
    curve.curveTo({-5, 20}, {15, -2}, {10, 0});
    EXPECT_EQ(curve.bounds(), (RectF{-5, -2, 15, 20}));
}

} // namespace
} // namespace tk::test
