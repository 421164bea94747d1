#include "toolkit/graphics/PathPainter.h"

#include "PathTestHelpers.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace tk::test {
namespace {

constexpr AlphaColor kRed = 0xFFFF0000U;

// Renders the path onto a transparent image. Points sit on whole pixels and the offset moves
// them to pixel centres, so a 3 pixel line covers exactly three rows of pixels.
QImage render(const PathData& fitted, float thickness = 3.0f, float opacity = 1.0f, int width = 240,
              int height = 120)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    strokePath(painter, fitted, QPointF(0.5, 0.5), kRed, thickness, opacity);
    painter.end();
    return image;
}

bool isFullRed(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == 0xFFFF0000U;
}

bool isMostlyRed(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return qAlpha(p) > 200 && qRed(p) == 255 && qGreen(p) == 0 && qBlue(p) == 0;
}

bool isClear(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == 0;
}

bool isBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isClear(image, x, y))
                return false;
        }
    }
    return true;
}

// Checks a horizontal line at pixel row y from x0 to x1 (pixel centres, the end points):
// red and three rows wide between, and square ends reaching 1.5 pixels past both ends.
void expectHorizontalLine(const QImage& image, int x0, int x1, int y)
{
    for (int x = x0 - 1; x <= x1 + 1; ++x) {
        for (int row = y - 1; row <= y + 1; ++row)
            ASSERT_TRUE(isFullRed(image, x, row)) << "pixel " << x << "," << row;
        ASSERT_TRUE(isClear(image, x, y - 2)) << "above " << x;
        ASSERT_TRUE(isClear(image, x, y + 2)) << "below " << x;
    }
    EXPECT_TRUE(isClear(image, x0 - 2, y)) << "the start reaches too far";
    EXPECT_TRUE(isClear(image, x1 + 2, y)) << "the end reaches too far";
}

TEST(StrokePath, a_line_is_red_three_pixels_wide_with_square_ends)
{
    const QImage image = render(PathData({M(20, 30), L(80, 30)}));
    expectHorizontalLine(image, 20, 80, 30);
}

// Long figures are drawn in pieces; where pieces meet nothing may be missing or stick out.
TEST(StrokePath, a_long_figure_looks_like_one_line)
{
    std::vector<PathPoint> points{M(10, 40)};
    for (int x = 11; x <= 220; ++x)
        points.push_back(L(static_cast<float>(x), 40));
    expectHorizontalLine(render(PathData(points)), 10, 220, 40);
}

// A right-angle corner is mitred: the outer corner pixel is covered in full, as neither a bevel
// nor a round join would do. The corner is tried at points on both sides of a piece boundary.
TEST(StrokePath, corners_are_mitred_also_where_pieces_of_a_long_figure_meet)
{
    for (int corner : {1, 40, 62, 63, 64, 65, 126, 127, 128}) {
        // Rightward along y = 100 up to the corner point, then 80 points straight up.
        std::vector<PathPoint> points{M(20, 100)};
        const int x = 20 + corner;
        const int y = 100;
        for (int i = 1; i <= corner; ++i)
            points.push_back(L(static_cast<float>(20 + i), static_cast<float>(y)));
        for (int k = 1; k <= 80; ++k)
            points.push_back(L(static_cast<float>(x), static_cast<float>(y - k)));
        const QImage image = render(PathData(points), 3.0f, 1.0f, 400, 120);
        // The outer side of the turn is to the lower right of the corner point.
        EXPECT_TRUE(isFullRed(image, x + 1, y + 1)) << "corner at point " << corner;
        EXPECT_TRUE(isClear(image, x + 2, y + 2)) << "corner at point " << corner;
        EXPECT_TRUE(isClear(image, x + 2, y)) << "corner at point " << corner;
    }
}

TEST(StrokePath, every_move_starts_a_new_open_figure)
{
    const QImage image = render(PathData({M(20, 20), L(80, 20), L(80, 60), M(20, 90), L(80, 90)}));
    EXPECT_TRUE(isFullRed(image, 50, 20));
    EXPECT_TRUE(isFullRed(image, 80, 40));
    EXPECT_TRUE(isFullRed(image, 50, 90));
    EXPECT_TRUE(isClear(image, 20, 55)) << "the first figure must stay open";
    EXPECT_TRUE(isClear(image, 80, 75)) << "the second figure must not join the first";
}

TEST(StrokePath, a_close_point_joins_the_figure_to_its_start)
{
    PathData triangle;
    triangle.moveTo({20, 20});
    triangle.lineTo({80, 20});
    triangle.lineTo({80, 80});
    triangle.closePath();
    const QImage image = render(triangle);
    EXPECT_TRUE(isMostlyRed(image, 50, 50)) << "the closing diagonal is drawn";
    EXPECT_TRUE(isClear(image, 30, 60));
}

TEST(StrokePath, curves_are_drawn_through_their_end_point)
{
    PathData curve;
    curve.moveTo({20, 60});
    curve.curveTo({40, 20}, {80, 20}, {100, 60});
    const QImage image = render(curve);
    EXPECT_TRUE(isMostlyRed(image, 60, 30)) << "the top of the arch";
    EXPECT_TRUE(isMostlyRed(image, 100, 59));
    EXPECT_TRUE(isClear(image, 60, 55)) << "no fill under the arch";
}

TEST(StrokePath, nothing_is_drawn_for_no_width_no_opacity_or_a_lone_point)
{
    const PathData line({M(20, 30), L(80, 30)});
    EXPECT_TRUE(isBlank(render(line, 0.0f)));
    EXPECT_TRUE(isBlank(render(line, 3.0f, 0.0f)));
    EXPECT_TRUE(isBlank(render(PathData({M(20, 30)}))));
    EXPECT_TRUE(isBlank(render(PathData())));
}

TEST(StrokePath, opacity_fades_the_line)
{
    const QImage image = render(PathData({M(20, 30), L(80, 30)}), 3.0f, 0.5f);
    EXPECT_NEAR(qAlpha(image.pixel(50, 30)), 128, 2);
    EXPECT_EQ(qRed(image.pixel(50, 30)), 255);
}

TEST(StrokePath, a_line_may_reach_past_the_painters_region_of_interest_and_the_state_is_restored)
{
    QImage image(100, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QPen pen(Qt::blue, 7);
    painter.setPen(pen);
    painter.setOpacity(0.75);
    strokePath(painter, PathData({M(-10, 30), L(120, 30)}), QPointF(0.5, 0.5), kRed, 3.0f, 1.0f);
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.opacity(), 0.75);
    painter.end();
    EXPECT_NEAR(qAlpha(image.pixel(0, 30)), 191, 2);
    EXPECT_NEAR(qAlpha(image.pixel(99, 30)), 191, 2);
}

} // namespace
} // namespace tk::test
