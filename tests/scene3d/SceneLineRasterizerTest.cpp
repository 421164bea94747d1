// The grid's one-pixel anti-aliased lines, pixel by pixel.

#include "toolkit/scene3d/LineRasterizer.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

using namespace tk;

namespace {

QImage greyImage(int w = 40, int h = 30)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x69, 0x69, 0x69));
    return image;
}

void draw(QImage& image, const std::vector<QLineF>& lines, AlphaColor color)
{
    drawAntialiasedLines(image, lines, color);
}

} // namespace

TEST(SceneLineRasterizer, line_through_pixel_centres_covers_one_row_fully)
{
    QImage image = greyImage();
    draw(image, {QLineF(0, 10.5, 40, 10.5)}, 0xFF102030U);
    for (int x = 0; x < 40; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(image.pixel(x, 10), 0xFF102030U);
        EXPECT_EQ(image.pixel(x, 9), qRgb(0x69, 0x69, 0x69));
        EXPECT_EQ(image.pixel(x, 11), qRgb(0x69, 0x69, 0x69));
    }
}

TEST(SceneLineRasterizer, line_between_rows_shares_its_colour_between_them)
{
    QImage image = greyImage();
    draw(image, {QLineF(0, 10, 40, 10)}, 0xFF000000U);
    // Half of black over the grey in each of the two rows.
    EXPECT_NEAR(qGreen(image.pixel(20, 9)), 0x69 / 2, 1);
    EXPECT_NEAR(qGreen(image.pixel(20, 10)), 0x69 / 2, 1);
    EXPECT_EQ(image.pixel(20, 8), qRgb(0x69, 0x69, 0x69));
}

TEST(SceneLineRasterizer, translucent_colour_blends_over_what_is_there)
{
    QImage image = greyImage();
    draw(image, {QLineF(5.5, 0, 5.5, 30)}, 0xA0505050U);
    // $A0 of $50 over $69.
    const double expected = 0x69 + (0x50 - 0x69) * 0xA0 / 255.0;
    for (int y = 0; y < 30; ++y) {
        SCOPED_TRACE(y);
        EXPECT_NEAR(qGreen(image.pixel(5, y)), expected, 1);
        EXPECT_EQ(qAlpha(image.pixel(5, y)), 255);
    }
    // Twice over the same place darkens it again.
    draw(image, {QLineF(5.5, 0, 5.5, 30)}, 0xA0505050U);
    EXPECT_NEAR(qGreen(image.pixel(5, 12)), expected + (0x50 - expected) * 0xA0 / 255.0, 1);
}

TEST(SceneLineRasterizer, lines_are_cut_to_the_image)
{
    struct Row {
        const char* name;
        QLineF line;
        bool touches;
    };
    const Row rows[] = {
        {"far outside on both ends", QLineF(-10000, 15.5, 10000, 15.5), true},
        {"wholly left of the image", QLineF(-50, 0, -20, 30), false},
        {"wholly below the image", QLineF(0, 100, 40, 200), false},
        {"steep and long", QLineF(20.5, -5000, 20.5, 5000), true},
        {"diagonal across a corner", QLineF(-10, 12, 12, -10), true},
        {"diagonal just past a corner", QLineF(-10, 5, 5, -10), false},
        {"not a number", QLineF(qQNaN(), 0, 10, 10), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QImage image = greyImage();
        const QImage before = image;
        draw(image, {row.line}, 0xFF000000U);
        EXPECT_EQ(image != before, row.touches);
    }
}

TEST(SceneLineRasterizer, diagonal_line_stays_on_its_course)
{
    QImage image = greyImage(30, 30);
    draw(image, {QLineF(0, 0, 30, 30)}, 0xFF000000U);
    // Through the centres of the diagonal pixels: those are black, their neighbours across untouched.
    for (int i = 1; i < 28; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(image.pixel(i, i), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(i, i + 2), qRgb(0x69, 0x69, 0x69));
    }
}

TEST(SceneLineRasterizer, a_wider_line_covers_its_width_across_the_major_axis)
{
    // Lines drawn `width` device pixels wide, as the grid's one logical pixel on a HiDPI frame:
    // each pixel across the line takes the share of it the line covers, the rest stays grey.
    struct Row {
        const char* name;
        QLineF line;
        double width;
        std::vector<double> coverage; // of pixels 7 to 12 across the line
    };
    const Row rows[] = {
        {"two pixels on a pixel edge", QLineF(0, 10, 40, 10), 2.0, {0, 0, 1, 1, 0, 0}},
        {"two pixels through a pixel centre", QLineF(0, 10.5, 40, 10.5), 2.0, {0, 0, 0.5, 1, 0.5, 0}},
        {"two pixels, steep", QLineF(10, 0, 10, 30), 2.0, {0, 0, 1, 1, 0, 0}},
        {"three pixels a quarter off", QLineF(0, 10.25, 40, 10.25), 3.0, {0, 0.25, 1, 1, 0.75, 0}},
        {"one and a half", QLineF(0, 10.5, 40, 10.5), 1.5, {0, 0, 0.25, 1, 0.25, 0}},
        {"one pixel, as before", QLineF(0, 10, 40, 10), 1.0, {0, 0, 0.5, 0.5, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QImage image = greyImage();
        drawAntialiasedLines(image, std::vector<QLineF>{row.line}, 0xFF000000U, row.width);
        const bool steep = row.line.dx() == 0;
        for (int k = 7; k <= 12; ++k) {
            SCOPED_TRACE(k);
            const QRgb p = steep ? image.pixel(k, 15) : image.pixel(20, k);
            // Black over grey: the grey that is left is the part not covered.
            EXPECT_NEAR(qGreen(p), 0x69 * (1.0 - row.coverage[std::size_t(k - 7)]), 1.0);
        }
    }
}
