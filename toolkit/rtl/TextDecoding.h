#pragma once

#include <QByteArrayView>
#include <QString>

namespace tk {

// How the bytes of a text file are turned into text.
enum class TextEncoding {
    SystemCodePage,   // no byte-order mark: 8-bit text in the system code page
    Utf8,             // EF BB BF
    Utf16LittleEndian, // FF FE
    Utf16BigEndian,   // FE FF
};

// The encoding a byte-order mark at the start of bytes selects, and the mark's length.
struct ByteOrderMark {
    TextEncoding encoding = TextEncoding::SystemCodePage;
    qsizetype length = 0;

    [[nodiscard]] constexpr bool operator==(const ByteOrderMark&) const = default;
};

// Looks for a byte-order mark in the order UTF-8, UTF-16 little-endian, UTF-16 big-endian.
// Without one the text is taken as system code page text with no mark.
[[nodiscard]] ByteOrderMark byteOrderMark(QByteArrayView bytes);

// Decodes bytes in the given encoding, without looking for a mark. Malformed UTF-8 becomes
// U+FFFD; a last odd byte of UTF-16 text, half a character, is dropped.
[[nodiscard]] QString decodeText(QByteArrayView bytes, TextEncoding encoding);

// Decodes the whole contents of a text file: the byte-order mark selects the encoding and is
// dropped (only the first one; a second mark stays in the text as U+FEFF).
[[nodiscard]] QString decodeText(QByteArrayView bytes);

} // namespace tk
