#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace tk {

class MemoryBudget;

// An ordered list of text lines, as a text file is read: loadFromFile() decodes a whole file
// and cuts it into lines, text() joins them again with CR LF after every line.
//
// The lines live in one buffer that already holds that joined text, with the start of every
// line kept beside it: reading a file of millions of lines makes no string per line, and the
// joined text costs no copy.
class StringList {
public:
    StringList() = default;
    explicit StringList(const QStringList& lines);

    // Replaces the lines by those of a file: its bytes are read at once (readFileBytes, which
    // raises EFOpenError when the file cannot be opened and EOutOfMemory when it does not fit
    // in the budget), decoded by their byte-order mark or else in the system code page, and
    // cut into lines as setText() does. A file that cannot be read leaves the list as it was.
    // Without a budget, the list's own needs count: the bytes and their 16-bit text.
    void loadFromFile(const QString& fileName, const MemoryBudget& budget);
    void loadFromFile(const QString& fileName);
    // The same for bytes already read.
    void loadFromBytes(QByteArrayView bytes);

    // Replaces the lines by those of text. A line ends at CR, LF or NUL; after a line one CR and
    // then one LF are skipped, so CR LF, LF and CR each end one line while LF CR ends one and
    // starts an empty one. The first NUL ends the text. A final line break adds no empty line.
    void setText(QStringView text);
    // All lines in order, each followed by CR LF, the last one too.
    [[nodiscard]] const QString& text() const { return m_text; }

    [[nodiscard]] qsizetype count() const { return static_cast<qsizetype>(m_starts.size()); }
    [[nodiscard]] bool isEmpty() const { return m_starts.empty(); }
    // One line, without its line break; valid while the list is unchanged.
    [[nodiscard]] QStringView line(qsizetype index) const;
    [[nodiscard]] QString at(qsizetype index) const { return line(index).toString(); }
    // Every line as its own string (for tests and small lists).
    [[nodiscard]] QStringList lines() const;

    void append(QStringView line);
    void clear();

    // The name half of a name=value line: the text before its first "=", empty when the line
    // holds no "=". Neither half is trimmed.
    [[nodiscard]] QStringView nameAt(qsizetype index) const;
    // The value half of a name=value line: the text after its first "=" (further "=" belong to
    // it), empty when the line holds no "=".
    [[nodiscard]] QStringView valueAt(qsizetype index) const;

    [[nodiscard]] bool operator==(const StringList& other) const { return m_text == other.m_text; }

private:
    QString m_text;
    std::vector<qsizetype> m_starts;
};

} // namespace tk
