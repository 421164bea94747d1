#include "app/ProgramIcon.h"

#include "app/BuiltInIcon.h"

#include "toolkit/graphics/PictureReading.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

QIcon programIcon(const QString& executableFolder)
{
    const QDir folder(executableFolder);
    for (const QString& share : {QStringLiteral("../../share"), QStringLiteral("../share")}) {
        const QDir hicolor(folder.filePath(share + QStringLiteral("/icons/hicolor")));
        QIcon icon;
        for (const QString& size : hicolor.entryList({QStringLiteral("*x*")}, QDir::Dirs)) {
            const QString file = hicolor.filePath(size + QStringLiteral("/apps/visorgpx.png"));
            if (!QFileInfo::exists(file))
                continue;
            const QImage image = tk::readPictureFile(file, QByteArrayLiteral("png"));
            if (!image.isNull())
                icon.addPixmap(QPixmap::fromImage(image));
        }
        if (!icon.isNull())
            return icon;
    }
    return QIcon::fromTheme(QStringLiteral("visorgpx"));
}

QIcon builtInProgramIcon()
{
    QIcon icon;
    for (const BuiltInIconPixels& each : kBuiltInIconPixels) {
        // Over the program's own constant pixels; the pixmap takes its copy. It keeps them
        // unpremultiplied, the form the window system takes an icon in, so that showing the
        // window hands them over without converting every pixel.
        const QImage image(reinterpret_cast<const uchar*>(each.pixels), each.size, each.size,
                           each.size * int(sizeof(std::uint32_t)), QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    }
    return icon;
}
