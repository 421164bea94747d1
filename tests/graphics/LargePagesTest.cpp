// Images of many pixels in memory of their own: they behave as Qt's own images, whatever memory
// they are in.
#include "toolkit/graphics/LargePages.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace tk {
namespace {

QImage painted(QImage image)
{
    image.fill(0xFF203040U);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(250, 10, 10, 200), 3));
    painter.drawLine(QPointF(3, 4), QPointF(image.width() - 5.5, image.height() - 2.25));
    painter.end();
    return image;
}

struct ImageRow {
    const char* name;
    QSize size;
    QImage::Format format;
};

TEST(LargePages, images_paint_and_share_as_qts_own)
{
    const ImageRow rows[] = {
        {"a window's worth", {888, 616}, QImage::Format_ARGB32_Premultiplied},
        {"a layer's surface", {898, 781}, QImage::Format_ARGB32_Premultiplied},
        {"small", {40, 30}, QImage::Format_ARGB32_Premultiplied},
        {"odd width, 24 bits", {1001, 700}, QImage::Format_RGB888},
        {"empty", {0, 0}, QImage::Format_ARGB32_Premultiplied},
    };
    for (const ImageRow& row : rows) {
        SCOPED_TRACE(row.name);
        QImage large = makeLargeImage(row.size, row.format);
        ASSERT_EQ(large.size(), row.size);
        if (row.size.isEmpty())
            continue;
        EXPECT_EQ(large.format(), row.format);
        EXPECT_EQ(large.bytesPerLine(), QImage(row.size, row.format).bytesPerLine());
        const QImage ours = painted(large);
        EXPECT_EQ(ours, painted(QImage(row.size, row.format)));

        // A copy keeps the pixels after the first image is gone, and writing to a copy leaves
        // the other as it was.
        QImage copy = ours;
        const QImage before = ours.copy();
        large = QImage();
        copy.setPixel(1, 1, 0xFF00FF00U);
        EXPECT_EQ(ours, before);
        EXPECT_NE(copy, before);
    }
}

} // namespace
} // namespace tk
