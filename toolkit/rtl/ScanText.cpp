#include "toolkit/rtl/ScanText.h"

#include "toolkit/rtl/FileReading.h"
#include "toolkit/rtl/SystemCodePage.h"
#include "toolkit/rtl/TextDecoding.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tk {

ScanText ScanText::fromFile(const QString& fileName, const MemoryBudget& budget,
                            const std::function<void()>& betweenPieces)
{
    return fromBytes(readFileBytes(fileName, budget, betweenPieces));
}

ScanText ScanText::fromBytes(QByteArray bytes)
{
    ScanText t;
    const ByteOrderMark mark = byteOrderMark(bytes);
    if (mark.encoding == TextEncoding::Utf16LittleEndian || mark.encoding == TextEncoding::Utf16BigEndian) {
        // One decoding pass; the 16-bit text is let go as soon as it is held as UTF-8.
        QString text = decodeText(QByteArrayView(bytes).sliced(mark.length), mark.encoding);
        bytes = QByteArray();
        const qsizetype nul = text.indexOf(QChar(u'\0'));
        if (nul >= 0)
            text.truncate(nul);
        t.m_bytes = text.toUtf8();
        t.m_utf8 = true;
    } else {
        t.m_bytes = std::move(bytes);
        t.m_start = mark.length;
        t.m_utf8 = mark.encoding == TextEncoding::Utf8;
    }
    const qsizetype size = t.m_bytes.size() - t.m_start;
    const void* nul = std::memchr(t.m_bytes.constData() + t.m_start, 0, static_cast<size_t>(size));
    t.m_size = nul ? static_cast<const char*>(nul) - (t.m_bytes.constData() + t.m_start) : size;
    return t;
}

void ScanText::release(const std::function<void()>& betweenPieces)
{
#ifdef Q_OS_LINUX
    // The pages wholly inside the bytes are handed back to the system a piece at a time; those
    // at either end may hold the allocator's own records and are left to the free below.
    if (m_bytes.size() > kScanTextReleasePiece && m_bytes.isDetached() && betweenPieces) {
        const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        const auto start = reinterpret_cast<std::uintptr_t>(m_bytes.data());
        const std::uintptr_t first = (start + pageSize - 1) / pageSize * pageSize;
        const std::uintptr_t last = (start + static_cast<std::uintptr_t>(m_bytes.size())) / pageSize * pageSize;
        for (std::uintptr_t at = first; at < last; at += static_cast<std::uintptr_t>(kScanTextReleasePiece)) {
            if (at > first)
                betweenPieces();
            const std::uintptr_t end = std::min<std::uintptr_t>(last, at + static_cast<std::uintptr_t>(kScanTextReleasePiece));
            ::madvise(reinterpret_cast<void*>(at), end - at, MADV_DONTNEED);
        }
    }
#endif
    *this = ScanText();
}

void ScanText::decode(std::string_view piece, QString& out) const
{
    // Pieces without line breaks are the rule; they are decoded straight.
    const bool breaks = !piece.empty()
        && (std::memchr(piece.data(), '\r', piece.size()) != nullptr || std::memchr(piece.data(), '\n', piece.size()) != nullptr);
    QByteArray normalised;
    if (breaks) {
        normalised.reserve(static_cast<qsizetype>(piece.size()) * 2);
        for (size_t i = 0; i < piece.size(); ++i) {
            const char c = piece[i];
            if (c == '\r' || c == '\n') {
                normalised.append("\r\n", 2);
                if (c == '\r' && i + 1 < piece.size() && piece[i + 1] == '\n')
                    ++i;
            } else {
                normalised.append(c);
            }
        }
        piece = std::string_view(normalised.constData(), static_cast<size_t>(normalised.size()));
    }
    const QByteArrayView bytes(piece.data(), static_cast<qsizetype>(piece.size()));
    if (m_utf8) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        out = decoder.decode(bytes);
        return;
    }
    out.resize(bytes.size());
    decodeSystemCodePage(bytes, reinterpret_cast<char16_t*>(out.data()));
}

} // namespace tk
