// The window's icon comes from the renderings the build makes of the SVG, found from the
// program's folder both in the build tree and installed.
#include "app/ProgramIcon.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const QList<int> kHicolorSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The build's bin/ folder, beside its share/.
QString buildBin()
{
    return QStringLiteral(BUILD_BIN_DIR);
}

QList<int> iconSizes(const QIcon& icon)
{
    QList<int> sizes;
    for (const QSize& s : icon.availableSizes()) {
        EXPECT_EQ(s.width(), s.height());
        sizes.append(s.width());
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

} // namespace

TEST(ProgramIcon, build_renders_every_hicolor_size_from_the_svg)
{
    for (int size : kHicolorSizes) {
        const QString file = QStringLiteral("%1/../share/icons/hicolor/%2x%2/apps/visorgpx.png").arg(buildBin()).arg(size);
        const QImage image(file);
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        EXPECT_EQ(image.size(), QSize(size, size)) << file.toStdString();
        // The track line is red: the rendering is the icon, not an empty picture.
        bool red = false;
        for (int y = 0; y < image.height() && !red; ++y)
            for (int x = 0; x < image.width() && !red; ++x) {
                const QColor c = image.pixelColor(x, y);
                red = c.alpha() > 200 && c.red() > 180 && c.green() < 80 && c.blue() < 80;
            }
        EXPECT_TRUE(red) << "no red track in " << file.toStdString();
    }
}

TEST(ProgramIcon, is_found_from_the_build_trees_bin_folder)
{
    EXPECT_EQ(iconSizes(programIcon(buildBin())), kHicolorSizes);
}

TEST(ProgramIcon, is_found_from_the_installed_program_folder)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("lib/visorgpx")));
    for (int size : {16, 48, 256}) {
        const QString apps = QStringLiteral("share/icons/hicolor/%1x%1/apps").arg(size);
        ASSERT_TRUE(root.mkpath(apps));
        ASSERT_TRUE(QFile::copy(QStringLiteral("%1/../%2/visorgpx.png").arg(buildBin(), apps),
                                root.filePath(apps + QStringLiteral("/visorgpx.png"))));
    }
    EXPECT_EQ(iconSizes(programIcon(root.filePath(QStringLiteral("lib/visorgpx")))), (QList<int>{16, 48, 256}));
}

TEST(ProgramIcon, leaves_out_a_rendering_that_is_no_picture)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
    for (int size : {16, 32}) {
        const QString apps = QStringLiteral("share/icons/hicolor/%1x%1/apps").arg(size);
        ASSERT_TRUE(root.mkpath(apps));
        ASSERT_TRUE(QFile::copy(QStringLiteral("%1/../%2/visorgpx.png").arg(buildBin(), apps),
                                root.filePath(apps + QStringLiteral("/visorgpx.png"))));
    }
    ASSERT_TRUE(root.mkpath(QStringLiteral("share/icons/hicolor/48x48/apps")));
    QFile broken(root.filePath(QStringLiteral("share/icons/hicolor/48x48/apps/visorgpx.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    const QIcon icon = programIcon(root.filePath(QStringLiteral("bin")));
    EXPECT_EQ(iconSizes(icon), (QList<int>{16, 32}));
    // The pixels are the rendering's own.
    const QImage small = icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage file = QImage(root.filePath(QStringLiteral("share/icons/hicolor/16x16/apps/visorgpx.png")))
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(small, file);
}

TEST(ProgramIcon, built_into_the_program_has_every_rendering_with_the_pixels_of_its_file)
{
    const QIcon icon = builtInProgramIcon();
    ASSERT_EQ(iconSizes(icon), kHicolorSizes);
    for (int size : kHicolorSizes) {
        const QString file = QStringLiteral("%1/../share/icons/hicolor/%2x%2/apps/visorgpx.png").arg(buildBin()).arg(size);
        // What the window showed when it read the file at start: the pixmap Qt made of it, and
        // that pixmap in the form the window system takes an icon in. The built-in pixmap is
        // already in that form, so showing the window converts nothing.
        const QImage fromFile = QPixmap::fromImage(QImage(file)).toImage();
        const QImage givenToTheWindowSystem = fromFile.convertToFormat(QImage::Format_ARGB32);
        const QImage builtIn = icon.pixmap(QSize(size, size)).toImage();
        ASSERT_FALSE(fromFile.isNull()) << file.toStdString();
        EXPECT_EQ(builtIn.format(), QImage::Format_ARGB32) << size;
        EXPECT_EQ(builtIn, givenToTheWindowSystem) << "pixels differ at " << size << "x" << size;
        EXPECT_EQ(builtIn.convertToFormat(fromFile.format()), fromFile) << "painted pixels differ at " << size << "x" << size;
    }
}
