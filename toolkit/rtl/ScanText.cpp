#include "toolkit/rtl/ScanText.h"

#include "toolkit/rtl/FileReading.h"
#include "toolkit/rtl/LargePageMemory.h"
#include "toolkit/rtl/SystemCodePage.h"
#include "toolkit/rtl/TextDecoding.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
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

#ifdef Q_OS_LINUX
namespace {

// The first page boundary at or after the start of `bytes`: the page before it may hold the
// allocator's own records, and so may the one the bytes end in.
std::uintptr_t firstWholePage(const QByteArray& bytes)
{
    const auto start = reinterpret_cast<std::uintptr_t>(bytes.constData());
    return roundUpTo(start, systemPageBytes());
}

void giveBackPages(std::uintptr_t from, std::uintptr_t to)
{
    ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

} // namespace
#endif

void ScanText::giveBackBefore(qsizetype offset)
{
#ifdef Q_OS_LINUX
    // Called for every element of a scan: most calls find less than a piece to give back.
    if (offset - m_givenBack <= kScanTextReleasePiece || !m_bytes.isDetached())
        return;
    offset = std::min(offset, m_size);
    const auto textStart = reinterpret_cast<std::uintptr_t>(m_bytes.constData() + m_start);
    // Ends on a large page boundary, so that the large pages the bytes may sit on are given back
    // whole and none is split.
    const std::uintptr_t from = std::max(firstWholePage(m_bytes), textStart + static_cast<std::uintptr_t>(m_givenBack));
    const std::uintptr_t to = roundDownTo(textStart + static_cast<std::uintptr_t>(offset), kLargePageBytes);
    if (to < from + static_cast<std::uintptr_t>(kScanTextReleasePiece))
        return;
    giveBackPages(from, to);
    m_givenBack = static_cast<qsizetype>(to - textStart);
#else
    (void)offset;
#endif
}

void ScanText::release(const std::function<void()>& betweenPieces)
{
#ifdef Q_OS_LINUX
    // The pages wholly inside the bytes are handed back to the system a piece at a time; those
    // at either end are left to the free below. What the scan gave back already is passed over.
    if (m_bytes.size() > kScanTextReleasePiece && m_bytes.isDetached() && betweenPieces) {
        const auto textStart = reinterpret_cast<std::uintptr_t>(m_bytes.constData() + m_start);
        const std::uintptr_t first = std::max(firstWholePage(m_bytes), textStart + static_cast<std::uintptr_t>(m_givenBack));
        const auto end = reinterpret_cast<std::uintptr_t>(m_bytes.constData() + m_bytes.size());
        const std::uintptr_t last = roundDownTo(end, systemPageBytes());
        for (std::uintptr_t at = first; at < last; at += static_cast<std::uintptr_t>(kScanTextReleasePiece)) {
            if (at > first)
                betweenPieces();
            giveBackPages(at, std::min<std::uintptr_t>(last, at + static_cast<std::uintptr_t>(kScanTextReleasePiece)));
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
