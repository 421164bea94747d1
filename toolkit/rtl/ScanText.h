#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <string_view>

namespace tk {

class MemoryBudget;

// A text file's contents held as 8-bit text for a scan that looks for ASCII markers byte by
// byte and decodes only the pieces it keeps. It reads as a string list's joined text reads
// (StringList::loadFromFile), without holding the file as 16-bit text: every ASCII character
// is one byte in either encoding it can hold, and a byte past ASCII is never part of one.
//
// - no byte-order mark: the bytes as they are, in the system code page;
// - a UTF-8 mark: the bytes after it, as UTF-8;
// - a UTF-16 mark: decoded once and held as UTF-8;
// each cut at the first NUL, which ends the text. Line breaks stay as the file writes them;
// decode() turns those of a piece into the CR LF of the joined text.
inline constexpr qsizetype kScanTextReleasePiece = qsizetype(16) << 20;

class ScanText {
public:
    ScanText() = default;
    // Reads the whole file within a memory budget (readFileBytes: EFOpenError when it cannot be
    // opened, EOutOfMemory when it does not fit), in pieces with betweenPieces called between them.
    [[nodiscard]] static ScanText fromFile(const QString& fileName, const MemoryBudget& budget,
                                           const std::function<void()>& betweenPieces = {});
    [[nodiscard]] static ScanText fromBytes(QByteArray bytes);

    [[nodiscard]] std::string_view text() const { return {m_bytes.constData() + m_start, static_cast<size_t>(m_size)}; }
    [[nodiscard]] bool isUtf8() const { return m_utf8; }

    // Empties the text. The memory of a large one is given back in pieces of
    // kScanTextReleasePiece bytes with betweenPieces called between them: giving back the
    // hundreds of megabytes of a long track at once holds the caller for tens of milliseconds.
    void release(const std::function<void()>& betweenPieces);

    // Gives back the memory of the text before `offset` (into text()) while the rest is still
    // being read: a scan that only moves forward calls it as it goes, so that a long track's
    // bytes are not all held until its end. Only whole pieces of kScanTextReleasePiece bytes go
    // back, the first once `offset` has passed it, and only from bytes this text alone holds.
    // What is given back must not be read again (on Linux it reads as zeros); the text from
    // givenBack() on is untouched.
    void giveBackBefore(qsizetype offset);
    // How much of the start of text() has been given back.
    [[nodiscard]] qsizetype givenBack() const { return m_givenBack; }

    // A piece of text() as the joined text of the file's lines holds it: decoded, with CR LF
    // for each line break (CR LF, a lone CR and a lone LF each one; LF CR two). Reuses `out`'s
    // storage when it can.
    void decode(std::string_view piece, QString& out) const;

private:
    QByteArray m_bytes;
    qsizetype m_start = 0;
    qsizetype m_size = 0;
    qsizetype m_givenBack = 0;
    bool m_utf8 = false;
};

} // namespace tk
