/*
 * Decodes a picture from memory or a file with the named format's reader, then lets Qt search for
 * the format if that gives a null image.
 */
#include "toolkit/graphics/PictureReading.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace tk {

namespace {

QImage readAs(QIODevice& device, const QByteArray& format)
{
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QImage readPicture(const QByteArray& data, const QByteArray& format)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImage image = readAs(buffer, format);
    if (image.isNull())
        image.loadFromData(data);
    return image;
}

QImage readPictureFile(const QString& file, const QByteArray& format)
{
    QFile device(file);
    if (!device.open(QIODevice::ReadOnly))
        return {};
    QImage image = readAs(device, format);
    // Loads by name, not from the device, whose position the failed read may have moved.
    if (image.isNull())
        image.load(file);
    return image;
}

} // namespace tk
