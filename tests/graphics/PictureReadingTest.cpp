// Pictures read as the format their property or file names, and what that format cannot read
// still read as Qt finds it.
#include "toolkit/graphics/PictureReading.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tk {
namespace {

// Red grows by 30 per column and green by 50 per row, so no two pixels are alike and a swapped or
// shifted one shows. The half-transparent left column shows whether alpha survives.
QImage samplePicture()
{
    QImage image(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(30 * x, 50 * y, 200, x == 0 ? 128 : 255));
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return data;
}

struct Row {
    const char* name;
    QByteArray data;
};

// The BMP and JPEG rows contradict the png format that the test passes in. Forty bytes of PNG keep
// the signature and the header chunk, 33 bytes together, but break off before any pixel data.
std::vector<Row> rows()
{
    return {
        {"png data", encoded(samplePicture(), "PNG")},
        {"bmp data under the png name", encoded(samplePicture(), "BMP")},
        {"jpeg data under the png name", encoded(samplePicture(), "JPEG")},
        {"no picture", QByteArray("not a picture at all")},
        {"cut png data", encoded(samplePicture(), "PNG").left(40)},
    };
}

TEST(PictureReading, reads_what_qt_finds_by_itself_from_data_and_files)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        QImage found;
        found.loadFromData(row.data);
        const QImage read = readPicture(row.data, QByteArrayLiteral("png"));
        EXPECT_EQ(read.isNull(), found.isNull());
        EXPECT_EQ(read, found);

        // The rows share one file name: Truncate drops what the previous row wrote, and closing
        // flushes the bytes before the file is read twice by name.
        const QString file = folder.filePath(QStringLiteral("picture.png"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(row.data);
        out.close();
        EXPECT_EQ(readPictureFile(file, QByteArrayLiteral("png")), QImage(file));
    }
}

TEST(PictureReading, png_data_keeps_its_pixels)
{
    const QImage read = readPicture(encoded(samplePicture(), "PNG"), QByteArrayLiteral("png"));
    // QImage equality also looks at the pixel format, so the result is brought to the sample's.
    // PNG is lossless, which allows an exact comparison.
    EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), samplePicture());
}

TEST(PictureReading, a_missing_file_is_no_picture)
{
    EXPECT_TRUE(readPictureFile(QStringLiteral("/nonexistent/picture.png"), QByteArrayLiteral("png")).isNull());
}

} // namespace
} // namespace tk
