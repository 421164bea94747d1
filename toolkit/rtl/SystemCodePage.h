#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tk {

// The program's 8-bit "system code page" is Windows-1252 on every platform, so that a file
// without a byte-order mark reads the same on Linux as where the track files come from.
// Qt 6 has no Windows-1252 codec of its own outside Qt5Compat, hence these two functions.

// Decodes 8-bit text. Every byte maps to one character; the five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same code,
// so that decoding never fails and encoding the result gives the bytes back.
[[nodiscard]] QString fromSystemCodePage(QByteArrayView bytes);
// The same, written at `out`, which has room for one character per byte; returns the end of
// what it wrote.
char16_t* decodeSystemCodePage(QByteArrayView bytes, char16_t* out);

// Encodes text as 8-bit text, one byte per character. A character the code page cannot hold
// becomes "?"; a surrogate pair (one character outside the 16-bit range) becomes a single "?".
[[nodiscard]] QByteArray toSystemCodePage(QStringView text);

// The character that one byte stands for.
[[nodiscard]] char16_t systemCodePageChar(unsigned char byte);

} // namespace tk
