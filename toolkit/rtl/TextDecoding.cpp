/*
 * Turns the raw bytes of a text file into a QString. The one-argument decodeText() asks
 * byteOrderMark() for an encoding and a mark length, cuts the mark off and hands the rest to the
 * two-argument form, which picks the decoder. No state is kept between calls.
 */
#include "toolkit/rtl/TextDecoding.h"

#include "toolkit/rtl/SystemCodePage.h"

#include <QStringDecoder>

namespace tk {

namespace {

bool startsWith(QByteArrayView bytes, std::initializer_list<unsigned char> mark)
{
    // Checked before any indexing, so input shorter than the mark, even empty input, simply does
    // not match.
    if (bytes.size() < static_cast<qsizetype>(mark.size()))
        return false;
    qsizetype i = 0;
    for (const unsigned char b : mark) {
        if (static_cast<unsigned char>(bytes[i++]) != b)
            return false;
    }
    return true;
}

QString decodeUtf16(QByteArrayView bytes, bool littleEndian)
{
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < units; ++i, in += 2) {
        // The unit is built by value, so the machine's own byte order does not matter: big-endian
        // 20 AC gives hi 0x20, lo 0xAC and the unit 0x20AC.
        const unsigned lo = littleEndian ? in[0] : in[1];
        const unsigned hi = littleEndian ? in[1] : in[0];
        out[i] = static_cast<char16_t>(lo | (hi << 8));
    }
    return text;
}

} // namespace

ByteOrderMark byteOrderMark(QByteArrayView bytes)
{
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return {TextEncoding::Utf8, 3};
    if (startsWith(bytes, {0xFF, 0xFE}))
        return {TextEncoding::Utf16LittleEndian, 2};
    if (startsWith(bytes, {0xFE, 0xFF}))
        return {TextEncoding::Utf16BigEndian, 2};
    return {};
}

QString decodeText(QByteArrayView bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: {
        // QString::fromUtf8 would swallow a mark at the start of what it is given; the caller's
        // mark is already gone, so anything that looks like one now is text and must stay.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        // Stateless makes a sequence cut off at the end come out as a replacement character
        // instead of being held back for a further call.
        return decoder.decode(bytes);
    }
    case TextEncoding::Utf16LittleEndian:
        return decodeUtf16(bytes, true);
    case TextEncoding::Utf16BigEndian:
        return decodeUtf16(bytes, false);
    case TextEncoding::SystemCodePage:
        break;
    }
    return fromSystemCodePage(bytes);
}

QString decodeText(QByteArrayView bytes)
{
    const ByteOrderMark mark = byteOrderMark(bytes);
    // Without a mark the length is 0 and the slice is the whole input.
    return decodeText(bytes.sliced(mark.length), mark.encoding);
}

} // namespace tk
