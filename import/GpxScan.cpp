// The GPX scan: track point elements cut out of the loaded text, their values picked out.
#include "import/GpxScan.h"

#include "import/KeyedSearch.h"

#include "toolkit/rtl/ScanText.h"

#include <algorithm>
#include <string>

namespace track {

namespace {

using Text = std::string_view;

constexpr Text kTrackPointName = "trkpt";
constexpr Text kTrackPointEnd = "</trkpt>";
constexpr Text kCommentStart = "<!--";
constexpr Text kCommentEnd = "-->";

// XML's blanks: what may follow a tag name and what an attribute value holds as a space.
constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// The characters of an XML name, told apart as far as the scan needs: every byte past ASCII
// (part of a character past ASCII in either encoding) is taken for a letter.
constexpr bool isNameStart(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u >= 0x80;
}
constexpr bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The first `needle` in `text` at or after `from`; -1 when there is none. The markers are short
// and mostly near, where looking for the first byte and comparing the rest beats memmem.
std::ptrdiff_t findText(Text text, Text needle, std::ptrdiff_t from)
{
    const size_t at = text.find(needle, static_cast<size_t>(from));
    return at == Text::npos ? -1 : static_cast<std::ptrdiff_t>(at);
}

// A track file's elements hold many "<" and "t" and only the "k" of their tag names, so the
// markers that hold the name are looked for by their "k" (the prefix's own, if it has one).
size_t nameKey(Text marker)
{
    return marker.find('k');
}

std::string joined(std::initializer_list<Text> pieces)
{
    std::string out;
    for (Text piece : pieces)
        out += piece;
    return out;
}

// Finds `start` in `text`; the rest becomes everything after it, and the value the text
// between it and the next `end` in that rest. A start marker that is not there leaves both
// unchanged, so the next search runs in the rest of the last marker found; an end marker that
// is not there leaves the value unchanged. `text` may be the same view as `rest`.
void ExtractBetween(Text start, Text end, Text text, Text& value, Text& rest)
{
    const std::ptrdiff_t at = findText(text, start, 0);
    if (at < 0)
        return;
    rest = text.substr(static_cast<size_t>(at) + start.size());
    const std::ptrdiff_t stop = findText(rest, end, 0);
    if (stop >= 0)
        value = rest.substr(0, static_cast<size_t>(stop));
}

// A value as XML hands it on: tabs, CRs and LFs read as spaces. Pretty-printed files put an
// ele value on a line of its own, and that text is read the same way.
void blanksAsSpaces(QString& text)
{
    for (QChar& c : text) {
        if (isBlank(c))
            c = u' ';
    }
}

bool isPlainAscii(Text bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

void readNumberText(const tk::ScanText& source, Text bytes, NumberText& number)
{
    number.isAscii = isPlainAscii(bytes);
    if (number.isAscii) {
        number.ascii = bytes;
        return;
    }
    number.ascii = {};
    source.decode(bytes, number.decoded);
    blanksAsSpaces(number.decoded);
}

void trimBlanks(QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    if (from > 0 || to < text.size())
        text = text.sliced(from, to - from);
}

// The raw lat and lon attribute values of a start tag ("<trkpt" and its prefix already passed
// at `at`). Attributes are read in order as name, optional blanks, "=", optional blanks and a
// value in double or single quotes; the first that does not read so ends the list (a "/" of a
// self-closing tag, or a broken one).
void readCoordinateAttributes(Text tag, size_t at, std::optional<Text>& lat, std::optional<Text>& lon)
{
    const size_t end = tag.size() - 1; // the ">"
    auto skipBlanks = [&] {
        while (at < end && isBlank(tag[at]))
            ++at;
    };
    while (true) {
        skipBlanks();
        const size_t nameStart = at;
        while (at < end && (isNameChar(tag[at]) || tag[at] == ':'))
            ++at;
        if (at == nameStart)
            return;
        const Text name = tag.substr(nameStart, at - nameStart);
        skipBlanks();
        if (at >= end || tag[at] != '=')
            return;
        ++at;
        skipBlanks();
        if (at >= end || (tag[at] != '"' && tag[at] != '\''))
            return;
        const size_t close = tag.find(tag[at], at + 1);
        if (close == Text::npos || close >= end)
            return;
        const Text value = tag.substr(at + 1, close - at - 1);
        at = close + 1;
        if (!lat && name == "lat")
            lat = value;
        else if (!lon && name == "lon")
            lon = value;
    }
}

} // namespace

TrackPointScanner::TrackPointScanner(const tk::ScanText& text) : m_source(text), m_text(text.text()) {}

std::ptrdiff_t TrackPointScanner::nextStart()
{
    if (m_start >= m_from || m_start == -1)
        return m_start;
    std::ptrdiff_t from = m_from;
    const auto size = static_cast<std::ptrdiff_t>(m_text.size());
    while (true) {
        const std::ptrdiff_t name = findByKey(m_text, kTrackPointName, nameKey(kTrackPointName), from);
        if (name < 0)
            return m_start = -1;
        from = name + 1;
        const std::ptrdiff_t after = name + static_cast<std::ptrdiff_t>(kTrackPointName.size());
        if (name == 0 || after >= size || !isBlank(m_text[static_cast<size_t>(after)]))
            continue;
        const char before = m_text[static_cast<size_t>(name - 1)];
        if (before == '<') {
            m_startPrefix = 0;
            return m_start = name - 1;
        }
        // "<P:trkpt": walk back over the prefix; it must be a whole XML name after a "<".
        if (before != ':')
            continue;
        std::ptrdiff_t p = name - 1;
        while (p > m_from && isNameChar(m_text[static_cast<size_t>(p - 1)]))
            --p;
        if (p == name - 1 || !isNameStart(m_text[static_cast<size_t>(p)]) || p - 1 < m_from
            || m_text[static_cast<size_t>(p - 1)] != '<')
            continue;
        m_startPrefix = name - p;
        return m_start = p - 1;
    }
}

std::ptrdiff_t TrackPointScanner::commentBefore(std::ptrdiff_t before)
{
    if (m_comment >= m_from)
        return m_comment < before ? m_comment : -1;
    // Only up to the next start, so that a file without comments is not searched to its end
    // before its first point. A "<!--" that starts before `before` also ends before it: it holds
    // no "<" past its first character, and a start is a "<".
    const std::ptrdiff_t from = std::max(m_from, m_commentSearched);
    if (from >= before)
        return -1;
    const std::ptrdiff_t found = findText(m_text.substr(0, static_cast<size_t>(before)), kCommentStart, from);
    if (found >= 0)
        return m_comment = found;
    m_commentSearched = before;
    return -1;
}

std::optional<TrackPointElement> TrackPointScanner::next()
{
    while (!m_ended) {
        const std::ptrdiff_t start = nextStart();
        if (start < 0)
            break;
        const std::ptrdiff_t comment = commentBefore(start);
        if (comment >= 0) {
            // A track point inside a comment is none; a comment that never ends hides the rest.
            const std::ptrdiff_t commentEnd = findText(m_text, kCommentEnd, comment + static_cast<std::ptrdiff_t>(kCommentStart.size()));
            if (commentEnd < 0)
                break;
            m_from = commentEnd + static_cast<std::ptrdiff_t>(kCommentEnd.size());
            continue;
        }
        const auto begin = static_cast<size_t>(start);
        const size_t nameEnd = begin + 1 + static_cast<size_t>(m_startPrefix) + kTrackPointName.size();
        const size_t tagEnd = m_text.find('>', nameEnd);
        if (tagEnd == Text::npos)
            break;
        TrackPointElement element;
        element.source = &m_source;
        element.prefix = m_text.substr(begin + 1, static_cast<size_t>(m_startPrefix));
        element.startTag = m_text.substr(begin, tagEnd + 1 - begin);
        if (m_text[tagEnd - 1] == '/') {
            element.text = element.startTag;
            m_from = static_cast<std::ptrdiff_t>(tagEnd + 1);
            return element;
        }
        // The end tag carries the start tag's prefix: "</trkpt>" or "</P:trkpt>".
        const std::string prefixedEndTag = element.prefix.empty() ? std::string() : joined({"</", element.prefix, "trkpt>"});
        const Text endTag = element.prefix.empty() ? kTrackPointEnd : Text(prefixedEndTag);
        const std::ptrdiff_t endAt = findByKey(m_text, endTag, nameKey(endTag), static_cast<std::ptrdiff_t>(tagEnd + 1));
        if (endAt < 0)
            break;
        const auto endBegin = static_cast<size_t>(endAt);
        element.content = m_text.substr(tagEnd + 1, endBegin - tagEnd - 1);
        m_from = endAt + static_cast<std::ptrdiff_t>(endTag.size());
        element.text = m_text.substr(begin, static_cast<size_t>(m_from) - begin);
        return element;
    }
    m_ended = true;
    return std::nullopt;
}

QString NumberText::text() const
{
    return isAscii ? QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size())) : decoded;
}

CoordinateText NumberText::coordinate() const
{
    return isAscii ? CoordinateText{ascii, {}} : CoordinateText{{}, decoded};
}

void splitTrackPoint(const TrackPointElement& element, TrackPointTexts& texts)
{
    const tk::ScanText& text = *element.source;
    std::optional<Text> lat;
    std::optional<Text> lon;
    readCoordinateAttributes(element.startTag, 1 + element.prefix.size() + kTrackPointName.size(), lat, lon);

    // ele and time are looked for in the element's content only, time after the ele start tag
    // when there is one: a time written before ele (not valid GPX) is not found.
    Text ele;
    Text time;
    Text rest = element.content;
    if (element.prefix.empty()) {
        ExtractBetween("<ele>", "</ele>", rest, ele, rest);
        ExtractBetween("<time>", "</time>", rest, time, rest);
    } else {
        const Text p = element.prefix;
        ExtractBetween(joined({"<", p, "ele>"}), joined({"</", p, "ele>"}), rest, ele, rest);
        ExtractBetween(joined({"<", p, "time>"}), joined({"</", p, "time>"}), rest, time, rest);
    }

    readNumberText(text, lat.value_or(Text()), texts.lat);
    readNumberText(text, lon.value_or(Text()), texts.lon);
    readNumberText(text, ele, texts.ele);
    text.decode(time, texts.time);
    trimBlanks(texts.time);
}

} // namespace track
