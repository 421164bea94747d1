#include "toolkit/rtl/SystemCodePage.h"

#include <QLatin1StringView>
#include <QStringDecoder>

#include <array>

namespace tk {

namespace {

// Windows-1252 differs from Latin-1 only in the range 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char kUnmappable = '?';

// The byte for a character outside the Latin-1 identity ranges, or kUnmappable.
char encodeSpecial(char16_t ch)
{
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == ch)
            return static_cast<char>(0x80 + i);
    }
    return kUnmappable;
}

} // namespace

char16_t systemCodePageChar(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return byte;
}

QString fromSystemCodePage(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    decodeSystemCodePage(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

char16_t* decodeSystemCodePage(QByteArrayView bytes, char16_t* out)
{
    // A value of a few characters (a load decodes four per track point) is quicker decoded byte
    // by byte than by setting up a decoder.
    constexpr qsizetype kShort = 32;
    if (bytes.size() <= kShort) {
        // Widened as Latin-1 first; only a value with a byte past ASCII is walked again.
        const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
        const qsizetype n = bytes.size();
        unsigned char any = 0;
        for (qsizetype i = 0; i < n; ++i) {
            out[i] = in[i];
            any |= in[i];
        }
        if (any >= 0x80) {
            for (qsizetype i = 0; i < n; ++i)
                out[i] = systemCodePageChar(in[i]);
        }
        return out + n;
    }
    // Qt's Latin-1 decoder writes every byte as its own code; only text with bytes past ASCII is
    // walked again for the range where Windows-1252 differs.
    QStringDecoder latin1(QStringConverter::Latin1);
    auto* const end = reinterpret_cast<char16_t*>(latin1.appendToBuffer(reinterpret_cast<QChar*>(out), bytes));
    if (!QtPrivate::isAscii(QLatin1StringView(bytes))) {
        for (char16_t* c = out; c != end; ++c) {
            if (*c >= 0x80 && *c < 0xA0)
                *c = kHighControls[*c - 0x80];
        }
    }
    return end;
}

QByteArray toSystemCodePage(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = text[i].unicode();
        if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) {
            bytes.append(static_cast<char>(ch));
        } else if (QChar::isHighSurrogate(ch) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes.append(kUnmappable);
            ++i;
        } else {
            bytes.append(encodeSpecial(ch));
        }
    }
    return bytes;
}

} // namespace tk
