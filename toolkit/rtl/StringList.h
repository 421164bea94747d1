#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace tk {

// An ordered list of text lines, as a text file is read: loadFromFile() decodes a whole file
// and cuts it into lines, text() joins them again with CR LF after every line.
class StringList {
public:
    StringList() = default;
    explicit StringList(QList<QString> lines) : m_lines(std::move(lines)) { }

    // Replaces the lines by those of a file: its bytes are read at once (readFileBytes, which
    // raises EFOpenError when the file cannot be opened), decoded by their byte-order mark or
    // else in the system code page (decodeText), and cut into lines as setText() does.
    void loadFromFile(const QString& fileName);

    // Replaces the lines by those of text. A line ends at CR, LF or NUL; after a line one CR and
    // then one LF are skipped, so CR LF, LF and CR each end one line while LF CR ends one and
    // starts an empty one. The first NUL ends the text. A final line break adds no empty line.
    void setText(QStringView text);
    // All lines in order, each followed by CR LF, the last one too.
    [[nodiscard]] QString text() const;

    [[nodiscard]] qsizetype count() const { return m_lines.size(); }
    [[nodiscard]] bool isEmpty() const { return m_lines.isEmpty(); }
    [[nodiscard]] const QString& at(qsizetype index) const;
    [[nodiscard]] const QList<QString>& lines() const { return m_lines; }

    void append(QString line) { m_lines.append(std::move(line)); }
    void clear() { m_lines.clear(); }

    // The name half of a name=value line: the text before its first "=", empty when the line
    // holds no "=". Neither half is trimmed.
    [[nodiscard]] QString nameAt(qsizetype index) const;
    // The value half of a name=value line: the text after its first "=" (further "=" belong to
    // it), empty when the line holds no "=".
    [[nodiscard]] QString valueAt(qsizetype index) const;

    [[nodiscard]] auto begin() const { return m_lines.cbegin(); }
    [[nodiscard]] auto end() const { return m_lines.cend(); }

    [[nodiscard]] bool operator==(const StringList&) const = default;

private:
    QList<QString> m_lines;
};

} // namespace tk
