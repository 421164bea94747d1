/*
 * Checks the geometry value types with small literal inputs and results worked out by hand. A rect
 * is given by its left, top, right and bottom edges, and margins follow the same order; sizes and
 * sums are derived from these. The results are compared exactly, without a tolerance.
 */
#include "toolkit/graphics/PointF.h"
#include "toolkit/graphics/RectF.h"
#include "toolkit/graphics/RectMargins.h"
#include "toolkit/graphics/SizeF.h"

#include <gtest/gtest.h>

namespace tk {
namespace {

TEST(RectF, sizes_come_from_the_edges)
{
    constexpr RectF r{1.5f, 1.5f, 819.5f, 729.5f};
    EXPECT_EQ(r.width(), 818.0f);
    EXPECT_EQ(r.height(), 728.0f);
    EXPECT_EQ(r.size(), (SizeF{818.0f, 728.0f}));
    // The size is added to the point: 38 + 821 = 859 and 25 + 731 = 756.
    EXPECT_EQ(RectF::fromPointAndSize({38, 25}, {821, 731}), (RectF{38, 25, 859, 756}));
    EXPECT_FALSE(r.isEmpty());
    // No width is enough to be empty, though the height is 7.
    EXPECT_TRUE((RectF{2, 2, 2, 9}).isEmpty());
}

TEST(RectF, pure_operations_return_new_rects)
{
    constexpr RectF r{0, 0, 821, 731};
    EXPECT_EQ(r.translated(38, 25), (RectF{38, 25, 859, 756}));
    // A negative amount moves every edge inwards, so the right one goes from 821 to 819.5.
    EXPECT_EQ(r.inflated(-1.5f, -1.5f), (RectF{1.5f, 1.5f, 819.5f, 729.5f}));
    // The right and bottom margins are subtracted: 821 - 30 = 791 and 731 - 40 = 691.
    EXPECT_EQ(r.shrunk(RectMargins{10, 20, 30, 40}), (RectF{10, 20, 791, 691}));
    EXPECT_EQ((RectF{0, 0, 1, 1}).united(RectF{-2, 3, 0.5f, 4}), (RectF{-2, 0, 1, 4}));
    EXPECT_EQ((RectF{0, 0, 10, 5}).intersected(RectF{4, -1, 12, 3}), (RectF{4, 0, 10, 3}));
    // Both the left and right edges of the overlap are 10, leaving no width.
    EXPECT_TRUE((RectF{0, 0, 10, 5}).intersected(RectF{10, 0, 12, 5}).isEmpty()) << "rects that only touch";
    EXPECT_TRUE((RectF{0, 0, 1, 1}).intersected(RectF{3, 3, 4, 4}).isEmpty());
}

TEST(RectF, edges_count_as_inside)
{
    constexpr RectF r{0, 0, 10, 5};
    EXPECT_TRUE(r.contains({0, 0}));
    EXPECT_TRUE(r.contains({10, 5}));
    EXPECT_FALSE(r.contains({10.001f, 2}));
    EXPECT_FALSE(r.contains({3, -0.001f}));
}

TEST(RectF, converts_to_qt_with_the_same_edges)
{
    // QRectF stores a width and height, here 3 and 6, so its far edges are sums.
    const QRectF q = (RectF{1, 2, 4, 8}).toQRectF();
    EXPECT_EQ(q.left(), 1.0);
    EXPECT_EQ(q.top(), 2.0);
    EXPECT_EQ(q.right(), 4.0);
    EXPECT_EQ(q.bottom(), 8.0);
}

TEST(SmallValueTypes, arithmetic_and_emptiness)
{
    EXPECT_EQ((PointF{1, 2} + PointF{3, 5}), (PointF{4, 7}));
    EXPECT_EQ((PointF{1, 2} - PointF{3, 5}), (PointF{-2, -3}));
    EXPECT_EQ((PointF{1, 2}).translated(0.5f, -1), (PointF{1.5f, 1}));
    EXPECT_TRUE((SizeF{0, 5}).isEmpty());
    EXPECT_FALSE((SizeF{1, 5}).isEmpty());
    EXPECT_EQ(RectMargins::uniform(10), (RectMargins{10, 10, 10, 10}));
    EXPECT_EQ((RectMargins{1, 2, 3, 4}).horizontal(), 4.0f);
    EXPECT_EQ((RectMargins{1, 2, 3, 4}).vertical(), 6.0f);
}

} // namespace
} // namespace tk
