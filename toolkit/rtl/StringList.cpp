#include "toolkit/rtl/StringList.h"

#include "toolkit/rtl/FileReading.h"
#include "toolkit/rtl/SystemCodePage.h"
#include "toolkit/rtl/TextDecoding.h"

namespace tk {

namespace {

constexpr QChar kNameValueSeparator = u'=';

// Cuts decoded units into lines and writes each followed by CR LF. `Unit` reads one unit of
// the source as a UTF-16 code unit; the rules are those of setText().
template <class Source, class Decode>
void splitInto(const Source* data, qsizetype n, Decode decode, QString& out, std::vector<qsizetype>& starts)
{
    // A first pass counts the lines, so the buffer is allocated once at its final size.
    qsizetype lines = 0;
    qsizetype end = n;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = decode(data[i]);
        if (c == u'\0') {
            end = i;
            break;
        }
    }
    {
        qsizetype pos = 0;
        while (pos < end) {
            while (pos < end && decode(data[pos]) != u'\r' && decode(data[pos]) != u'\n')
                ++pos;
            ++lines;
            if (pos < end && decode(data[pos]) == u'\r')
                ++pos;
            if (pos < end && decode(data[pos]) == u'\n')
                ++pos;
        }
    }
    out = QString(end + 2 * lines, Qt::Uninitialized);
    starts.clear();
    starts.reserve(static_cast<size_t>(lines));
    char16_t* w = reinterpret_cast<char16_t*>(out.data());
    char16_t* const base = w;
    qsizetype pos = 0;
    while (pos < end) {
        starts.push_back(w - base);
        char16_t c = 0;
        while (pos < end && (c = decode(data[pos])) != u'\r' && c != u'\n') {
            *w++ = c;
            ++pos;
        }
        *w++ = u'\r';
        *w++ = u'\n';
        if (pos < end && decode(data[pos]) == u'\r')
            ++pos;
        if (pos < end && decode(data[pos]) == u'\n')
            ++pos;
    }
    out.truncate(w - base);
}

} // namespace

StringList::StringList(const QStringList& lines)
{
    for (const QString& l : lines)
        append(l);
}

void StringList::loadFromFile(const QString& fileName, const MemoryBudget& budget)
{
    loadFromBytes(readFileBytes(fileName, budget));
}

void StringList::loadFromFile(const QString& fileName)
{
    loadFromFile(fileName, MemoryBudget(3.0));
}

void StringList::loadFromBytes(QByteArrayView bytes)
{
    const ByteOrderMark mark = byteOrderMark(bytes);
    if (mark.encoding == TextEncoding::SystemCodePage) {
        // The common case, decoded and cut in one pass straight into the buffer.
        QString text;
        std::vector<qsizetype> starts;
        splitInto(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                  [](unsigned char b) { return systemCodePageChar(b); }, text, starts);
        m_text = std::move(text);
        m_starts = std::move(starts);
        return;
    }
    setText(decodeText(bytes));
}

void StringList::setText(QStringView text)
{
    QString joined;
    std::vector<qsizetype> starts;
    splitInto(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), [](char16_t c) { return c; }, joined, starts);
    m_text = std::move(joined);
    m_starts = std::move(starts);
}

QStringView StringList::line(qsizetype index) const
{
    Q_ASSERT_X(index >= 0 && index < count(), "StringList::line", "the caller asked for a line the list does not have");
    const qsizetype start = m_starts[static_cast<size_t>(index)];
    const qsizetype next = index + 1 < count() ? m_starts[static_cast<size_t>(index + 1)] : m_text.size();
    return QStringView(m_text).sliced(start, next - start - 2);
}

QStringList StringList::lines() const
{
    QStringList out;
    out.reserve(count());
    for (qsizetype i = 0; i < count(); ++i)
        out.append(at(i));
    return out;
}

void StringList::append(QStringView line)
{
    // A line that holds a break would not read back as one line; it is kept as given.
    m_starts.push_back(m_text.size());
    m_text += line;
    m_text += u"\r\n";
}

void StringList::clear()
{
    m_text.clear();
    m_starts.clear();
}

QStringView StringList::nameAt(qsizetype index) const
{
    const QStringView l = line(index);
    const qsizetype sep = l.indexOf(kNameValueSeparator);
    return sep < 0 ? QStringView() : l.first(sep);
}

QStringView StringList::valueAt(qsizetype index) const
{
    const QStringView l = line(index);
    const qsizetype sep = l.indexOf(kNameValueSeparator);
    return sep < 0 ? QStringView() : l.sliced(sep + 1);
}

} // namespace tk
