#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tk {

// Pictures whose format is known beforehand (a property holding PNG data, a .png file), read by
// that format's reader alone. Asked to find the format itself, Qt loads every image format plugin
// installed first to ask each one, which costs a program's start more than reading the pictures;
// only data the named format cannot read is handed to that search, so what reads stays the same.
[[nodiscard]] QImage readPicture(const QByteArray& data, const QByteArray& format);
[[nodiscard]] QImage readPictureFile(const QString& file, const QByteArray& format);

} // namespace tk
