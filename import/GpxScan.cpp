// The GPX scan: track point elements cut out of the loaded text, their values picked out.
#include "import/GpxScan.h"

#include <initializer_list>

namespace track {

namespace {

constexpr QStringView kTrackPointName = u"trkpt";
constexpr QStringView kTrackPointEnd = u"</trkpt>";
constexpr QStringView kCommentStart = u"<!--";
constexpr QStringView kCommentEnd = u"-->";

// XML's blanks: what may follow a tag name and what an attribute value holds as a space.
constexpr bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// The characters of an XML name, told apart as far as the scan needs: every character past
// ASCII is taken for a letter.
constexpr bool isNameStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_' || u >= 0x80;
}
constexpr bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return isNameStart(c) || (u >= u'0' && u <= u'9') || u == u'.' || u == u'-';
}

QString joined(std::initializer_list<QStringView> pieces)
{
    QString out;
    for (QStringView piece : pieces)
        out += piece;
    return out;
}

// Finds `start` in `text`; the rest becomes everything after it, and the value the text
// between it and the next `end` in that rest. A start marker that is not there leaves both
// unchanged, so the next search runs in the rest of the last marker found; an end marker that
// is not there leaves the value unchanged. `text` may be the same view as `rest`.
void ExtractBetween(QStringView start, QStringView end, QStringView text, QStringView& value, QStringView& rest)
{
    const qsizetype at = text.indexOf(start);
    if (at < 0)
        return;
    rest = text.sliced(at + start.size());
    const qsizetype stop = rest.indexOf(end);
    if (stop >= 0)
        value = rest.first(stop);
}

// An attribute value as XML hands it on: tabs, CRs and LFs read as spaces. Pretty-printed
// files put an ele value on a line of its own, and that text is read the same way.
QString withBlanksAsSpaces(QStringView text)
{
    QString out = text.toString();
    for (QChar& c : out) {
        if (isBlank(c))
            c = u' ';
    }
    return out;
}

QStringView trimmedBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// The lat and lon attributes of a start tag ("<trkpt" and its name already passed at `at`).
// Attributes are read in order as name, optional blanks, "=", optional blanks and a value in
// double or single quotes; the first that does not read so ends the list (a "/" of a
// self-closing tag, or a broken one).
void readCoordinateAttributes(QStringView tag, qsizetype at, TrackPointTexts& texts)
{
    const qsizetype end = tag.size() - 1; // the ">"
    bool haveLat = false;
    bool haveLon = false;
    auto skipBlanks = [&] {
        while (at < end && isBlank(tag[at]))
            ++at;
    };
    while (true) {
        skipBlanks();
        const qsizetype nameStart = at;
        while (at < end && (isNameChar(tag[at]) || tag[at] == u':'))
            ++at;
        if (at == nameStart)
            return;
        const QStringView name = tag.sliced(nameStart, at - nameStart);
        skipBlanks();
        if (at >= end || tag[at] != u'=')
            return;
        ++at;
        skipBlanks();
        if (at >= end || (tag[at] != u'"' && tag[at] != u'\''))
            return;
        const QChar quote = tag[at];
        const qsizetype valueStart = at + 1;
        const qsizetype close = tag.indexOf(quote, valueStart);
        if (close < 0 || close >= end)
            return;
        const QStringView value = tag.sliced(valueStart, close - valueStart);
        at = close + 1;
        if (!haveLat && name == u"lat") {
            texts.lat = withBlanksAsSpaces(value);
            haveLat = true;
        } else if (!haveLon && name == u"lon") {
            texts.lon = withBlanksAsSpaces(value);
            haveLon = true;
        }
    }
}

} // namespace

qsizetype TrackPointScanner::nextStart()
{
    if (m_start >= m_from || m_start == -1)
        return m_start;
    qsizetype from = m_from;
    while (true) {
        const qsizetype name = m_text.indexOf(kTrackPointName, from);
        if (name < 0)
            return m_start = -1;
        from = name + 1;
        const qsizetype after = name + kTrackPointName.size();
        if (name == 0 || after >= m_text.size() || !isBlank(m_text[after]))
            continue;
        if (m_text[name - 1] == u'<') {
            m_startPrefix = 0;
            return m_start = name - 1;
        }
        // "<P:trkpt": walk back over the prefix; it must be a whole XML name after a "<".
        if (m_text[name - 1] != u':')
            continue;
        qsizetype p = name - 1;
        while (p > m_from && isNameChar(m_text[p - 1]))
            --p;
        if (p == name - 1 || !isNameStart(m_text[p]) || p - 1 < m_from || m_text[p - 1] != u'<')
            continue;
        m_startPrefix = name - p;
        return m_start = p - 1;
    }
}

qsizetype TrackPointScanner::nextComment()
{
    if (m_comment >= m_from || m_comment == -1)
        return m_comment;
    return m_comment = m_text.indexOf(kCommentStart, m_from);
}

std::optional<TrackPointElement> TrackPointScanner::next()
{
    while (!m_ended) {
        const qsizetype start = nextStart();
        if (start < 0)
            break;
        const qsizetype comment = nextComment();
        if (comment >= 0 && comment < start) {
            // A track point inside a comment is none; a comment that never ends hides the rest.
            const qsizetype commentEnd = m_text.indexOf(kCommentEnd, comment + kCommentStart.size());
            if (commentEnd < 0)
                break;
            m_from = commentEnd + kCommentEnd.size();
            continue;
        }
        const qsizetype nameEnd = start + 1 + m_startPrefix + kTrackPointName.size();
        const qsizetype tagEnd = m_text.indexOf(u'>', nameEnd);
        if (tagEnd < 0)
            break;
        TrackPointElement element;
        element.prefix = m_text.sliced(start + 1, m_startPrefix);
        element.startTag = m_text.sliced(start, tagEnd + 1 - start);
        if (m_text[tagEnd - 1] == u'/') {
            element.text = element.startTag;
            m_from = tagEnd + 1;
            return element;
        }
        // The end tag carries the start tag's prefix: "</trkpt>" or "</P:trkpt>".
        const QString prefixedEndTag = element.prefix.isEmpty() ? QString() : joined({u"</", element.prefix, u"trkpt>"});
        const QStringView endTag = element.prefix.isEmpty() ? kTrackPointEnd : QStringView(prefixedEndTag);
        const qsizetype endAt = m_text.indexOf(endTag, tagEnd + 1);
        if (endAt < 0)
            break;
        element.content = m_text.sliced(tagEnd + 1, endAt - tagEnd - 1);
        m_from = endAt + endTag.size();
        element.text = m_text.sliced(start, m_from - start);
        return element;
    }
    m_ended = true;
    return std::nullopt;
}

TrackPointTexts splitTrackPoint(const TrackPointElement& element)
{
    TrackPointTexts t;
    readCoordinateAttributes(element.startTag, 1 + element.prefix.size() + kTrackPointName.size(), t);

    // ele and time are looked for in the element's content only, time after the ele start tag
    // when there is one: a time written before ele (not valid GPX) is not found.
    QStringView ele;
    QStringView time;
    QStringView rest = element.content;
    if (element.prefix.isEmpty()) {
        ExtractBetween(u"<ele>", u"</ele>", rest, ele, rest);
        ExtractBetween(u"<time>", u"</time>", rest, time, rest);
    } else {
        const QStringView p = element.prefix;
        ExtractBetween(joined({u"<", p, u"ele>"}), joined({u"</", p, u"ele>"}), rest, ele, rest);
        ExtractBetween(joined({u"<", p, u"time>"}), joined({u"</", p, u"time>"}), rest, time, rest);
    }
    // Pretty-printed files put the values on lines of their own.
    t.ele = withBlanksAsSpaces(ele);
    t.time = trimmedBlanks(time);
    return t;
}

} // namespace track
