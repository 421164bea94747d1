#include "toolkit/rtl/StringList.h"

#include "toolkit/rtl/FileReading.h"
#include "toolkit/rtl/SystemCodePage.h"
#include "toolkit/rtl/TextDecoding.h"

#include <algorithm>
#include <cstring>

namespace tk {

namespace {

constexpr QChar kNameValueSeparator = u'=';

// Calls line(start, length) for every line of a text of `size` units, in order, with the rules
// of setText() (the text is cut at its first NUL already). `find(c, from)` gives the first unit
// c at or after `from`, or -1; `at(i)` the unit at i. Line breaks are looked for with find
// (memchr and Qt's search), not unit by unit.
template <class Find, class At, class Line>
void forEachLine(qsizetype size, Find find, At at, Line line)
{
    // The next CR and the next LF at or after pos, `size` when there is none; each is looked for
    // again only once pos has passed it.
    qsizetype cr = -1;
    qsizetype lf = -1;
    auto next = [&](qsizetype found, char c, qsizetype pos) {
        if (found >= pos)
            return found;
        found = find(c, pos);
        return found < 0 ? size : found;
    };
    qsizetype pos = 0;
    while (pos < size) {
        cr = next(cr, '\r', pos);
        lf = next(lf, '\n', pos);
        const qsizetype stop = std::min(cr, lf);
        line(pos, stop - pos);
        pos = stop;
        if (pos < size && at(pos) == '\r')
            ++pos;
        if (pos < size && at(pos) == '\n')
            ++pos;
    }
}

// Writes the lines of a text into `out`, each followed by CR LF, and where each starts into
// `starts`. `copy(start, length, to)` writes that many decoded units at `to` and returns the end.
// A first pass counts the lines, so the buffer is allocated once at its final size.
template <class Find, class At, class Copy>
void splitInto(qsizetype size, Find find, At at, Copy copy, QString& out, std::vector<qsizetype>& starts)
{
    qsizetype lines = 0;
    qsizetype units = 0;
    forEachLine(size, find, at, [&](qsizetype, qsizetype length) {
        ++lines;
        units += length;
    });
    out = QString(units + 2 * lines, Qt::Uninitialized);
    starts.clear();
    starts.reserve(static_cast<size_t>(lines));
    char16_t* const base = reinterpret_cast<char16_t*>(out.data());
    char16_t* w = base;
    forEachLine(size, find, at, [&](qsizetype start, qsizetype length) {
        starts.push_back(w - base);
        w = copy(start, length, w);
        *w++ = u'\r';
        *w++ = u'\n';
    });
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
    if (mark.encoding != TextEncoding::SystemCodePage) {
        setText(decodeText(bytes));
        return;
    }
    // The common case, decoded line by line straight into the joined text.
    const char* data = bytes.data();
    const void* nul = bytes.isEmpty() ? nullptr : std::memchr(data, 0, static_cast<size_t>(bytes.size()));
    const qsizetype size = nul ? static_cast<const char*>(nul) - data : bytes.size();
    QString text;
    std::vector<qsizetype> starts;
    splitInto(
        size,
        [&](char c, qsizetype from) {
            const void* found = std::memchr(data + from, c, static_cast<size_t>(size - from));
            return found ? static_cast<const char*>(found) - data : qsizetype(-1);
        },
        [&](qsizetype i) { return data[i]; },
        [&](qsizetype start, qsizetype length, char16_t* to) { return decodeSystemCodePage(bytes.sliced(start, length), to); },
        text, starts);
    m_text = std::move(text);
    m_starts = std::move(starts);
}

void StringList::setText(QStringView text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    const qsizetype size = nul < 0 ? text.size() : nul;
    const char16_t* data = text.utf16();
    QString joined;
    std::vector<qsizetype> starts;
    splitInto(
        size, [&](char c, qsizetype from) { return text.first(size).indexOf(QChar(c), from); },
        [&](qsizetype i) { return data[i]; },
        [&](qsizetype start, qsizetype length, char16_t* to) { return std::copy_n(data + start, length, to); },
        joined, starts);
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
