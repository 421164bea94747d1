// Images and arrays of many pixels in memory of their own: they behave as Qt's own images and
// as ordinary vectors, whatever memory they are in.
#include "toolkit/graphics/LargePages.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

TEST(LargePages, vectors_grow_cleared_and_keep_their_values)
{
    // Across the size where the arrays move to mappings of their own, and back.
    std::vector<std::int64_t, LargePageAllocator<std::int64_t>> values;
    for (const std::size_t size : {std::size_t(1000), std::size_t(3) << 20, std::size_t(5) << 20, std::size_t(10)}) {
        SCOPED_TRACE(size);
        const std::size_t kept = std::min(values.size(), size);
        values.resize(size, 0);
        for (std::size_t i = 0; i < kept; i += 4097)
            EXPECT_EQ(values[i], static_cast<std::int64_t>(i) * 3);
        for (std::size_t i = kept; i < size; i += 4097)
            EXPECT_EQ(values[i], 0);
        for (std::size_t i = 0; i < size; i += 4097)
            values[i] = static_cast<std::int64_t>(i) * 3;
        values.shrink_to_fit();
    }
}

#if defined(__linux__)
TEST(LargePages, a_large_array_starts_on_a_large_page)
{
    constexpr std::size_t kLargePage = std::size_t(2) << 20;
    void* large = allocateLarge(3 * kLargePage + 5);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large) % kLargePage, 0U);
    // Fresh memory of its own: it reads as zeros throughout.
    const auto* bytes = static_cast<const unsigned char*>(large);
    for (std::size_t i = 0; i < 3 * kLargePage + 5; i += 4096)
        ASSERT_EQ(bytes[i], 0) << i;
    freeLarge(large, 3 * kLargePage + 5);
}
#endif

} // namespace
} // namespace tk
