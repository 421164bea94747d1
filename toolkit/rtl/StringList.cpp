#include "toolkit/rtl/StringList.h"

#include "toolkit/rtl/FileReading.h"
#include "toolkit/rtl/TextDecoding.h"

namespace tk {

namespace {

constexpr QChar kNameValueSeparator = u'=';

} // namespace

void StringList::loadFromFile(const QString& fileName)
{
    // Decode first and only then replace the lines, so a file that cannot be read leaves the
    // list as it was.
    const QString text = decodeText(readFileBytes(fileName));
    setText(text);
}

void StringList::setText(QStringView text)
{
    m_lines.clear();
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text.truncate(nul);

    const QChar* const data = text.data();
    const qsizetype n = text.size();
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype start = pos;
        while (pos < n && data[pos] != u'\r' && data[pos] != u'\n')
            ++pos;
        m_lines.append(text.sliced(start, pos - start).toString());
        if (pos < n && data[pos] == u'\r')
            ++pos;
        if (pos < n && data[pos] == u'\n')
            ++pos;
    }
}

QString StringList::text() const
{
    qsizetype size = 0;
    for (const QString& line : m_lines)
        size += line.size() + 2;
    QString joined;
    joined.reserve(size);
    for (const QString& line : m_lines) {
        joined += line;
        joined += u"\r\n";
    }
    return joined;
}

const QString& StringList::at(qsizetype index) const
{
    Q_ASSERT_X(index >= 0 && index < m_lines.size(), "StringList::at", "the caller asked for a line the list does not have");
    return m_lines.at(index);
}

QString StringList::nameAt(qsizetype index) const
{
    const QString& line = at(index);
    const qsizetype sep = line.indexOf(kNameValueSeparator);
    return sep < 0 ? QString() : line.first(sep);
}

QString StringList::valueAt(qsizetype index) const
{
    const QString& line = at(index);
    const qsizetype sep = line.indexOf(kNameValueSeparator);
    return sep < 0 ? QString() : line.sliced(sep + 1);
}

} // namespace tk
