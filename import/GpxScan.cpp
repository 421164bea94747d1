// The GPX scan: track point elements cut out of the loaded text, their values picked out.
#include "import/GpxScan.h"

#include "import/KeyedSearch.h"

#include "toolkit/rtl/ScanText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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
// The bytes of an attribute's name ("lat", "xsi:type"), looked up by byte: a start tag is
// walked over byte by byte.
constexpr auto kAttributeNameBytes = [] {
    std::array<bool, 256> bytes {};
    for (int b = 0; b < 256; ++b)
        bytes[static_cast<size_t>(b)] = isNameChar(static_cast<char>(b)) || b == ':';
    return bytes;
}();
constexpr bool isAttributeNameChar(char c)
{
    return kAttributeNameBytes[static_cast<unsigned char>(c)];
}

// The first `byte` in `text` at or after `at`, or npos. The texts this looks in are short: an
// element's start tag (about forty bytes), an attribute's value, the stretch of content up to
// the next "<"; a library search costs more in its call than it saves, so eight bytes are
// tested at a time.
size_t findByte(Text text, size_t at, char byte)
{
    const char* const data = text.data();
    const size_t size = text.size();
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        constexpr std::uint64_t kHighs = 0x8080808080808080;
        const std::uint64_t pattern = kOnes * static_cast<unsigned char>(byte);
        while (at < size && size - at >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, data + at, 8);
            const std::uint64_t x = word ^ pattern;
            // The lowest byte flagged is the first match; bytes above it may be flagged wrongly.
            const std::uint64_t found = (x - kOnes) & ~x & kHighs;
            if (found)
                return at + static_cast<size_t>(std::countr_zero(found)) / 8;
            at += 8;
        }
    }
    for (; at < size; ++at) {
        if (data[at] == byte)
            return at;
    }
    return Text::npos;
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
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time: a byte below ' ' borrows into its top bit when ' ' is taken
        // off, and one above '~' (or past ASCII) has its top bit set once 1 is added.
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        constexpr std::uint64_t kHighs = 0x8080808080808080;
        for (; end - p >= 8; p += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, 8);
            const std::uint64_t below = (word - kOnes * ' ') & ~word;
            const std::uint64_t above = (word + kOnes) | word;
            if ((below | above) & kHighs)
                return false;
        }
    }
    return std::all_of(p, end, [](char c) { return c >= ' ' && c <= '~'; });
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

// The time text without blanks at either end. Plain ASCII (the usual "2026-05-14T10:00:00Z")
// holds no line break, so it is trimmed of spaces as bytes and kept as them.
void readTimeText(const tk::ScanText& source, Text bytes, ValueText& time)
{
    time.isAscii = isPlainAscii(bytes);
    if (!time.isAscii) {
        time.ascii = {};
        source.decode(bytes, time.decoded);
        trimBlanks(time.decoded);
        return;
    }
    while (!bytes.empty() && bytes.front() == ' ')
        bytes.remove_prefix(1);
    while (!bytes.empty() && bytes.back() == ' ')
        bytes.remove_suffix(1);
    time.ascii = bytes;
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
        while (at < end && isAttributeNameChar(tag[at]))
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
        const size_t close = findByte(tag, at + 1, tag[at]);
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
    // The usual case: blanks after the last element, then "<trkpt" and a blank. No "trkpt" and
    // no comment can start among those blanks, so that is the next start.
    std::ptrdiff_t q = m_from;
    while (q < size && isBlank(m_text[static_cast<size_t>(q)]))
        ++q;
    if (size - q > static_cast<std::ptrdiff_t>(kTrackPointName.size()) + 1 && m_text[static_cast<size_t>(q)] == '<'
        && m_text.substr(static_cast<size_t>(q) + 1, kTrackPointName.size()) == kTrackPointName
        && isBlank(m_text[static_cast<size_t>(q) + 1 + kTrackPointName.size()])) {
        m_commentSearched = std::max(m_commentSearched, q);
        m_startPrefix = 0;
        return m_start = q;
    }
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

const TrackPointScanner::Markers& TrackPointScanner::markersFor(Text prefix)
{
    if (m_prefixedMarkers.endTag.empty() || prefix != m_prefixedMarkers.prefix) {
        m_prefixedMarkers = {std::string(prefix),          joined({"</", prefix, "trkpt>"}), joined({"<", prefix, "ele>"}),
                             joined({"</", prefix, "ele>"}), joined({"<", prefix, "time>"}),  joined({"</", prefix, "time>"})};
    }
    return m_prefixedMarkers;
}

namespace {

// The markers of elements without a prefix, known when compiling, so that comparing one is a
// load or two.
struct PlainMarkers {
    static constexpr Text endTag = kTrackPointEnd;
    static constexpr Text eleStart = "<ele>";
    static constexpr Text eleEnd = "</ele>";
    static constexpr Text timeStart = "<time>";
    static constexpr Text timeEnd = "</time>";
};

// Passes over an element's content from `from`, one "<" at a time. Every marker starts with
// the only "<" it holds, so each one the content holds starts at one of the content's "<" and
// ends before the end tag's. What each search finds is the first match at or after where that
// search starts: ele's end after ele's start tag, time's start after ele's start tag (or
// anywhere, when there is no ele), time's end after time's start tag. Returns where the end
// tag ends, or -1 when there is none.
template <class Markers>
std::ptrdiff_t passContent(Text text, const Markers& markers, size_t from, TrackPointElement& element)
{
    const char* const data = text.data();
    const size_t size = text.size();
    constexpr size_t kNone = Text::npos;
    size_t eleValue = kNone;
    size_t eleEnd = kNone;
    size_t timeValue = kNone;
    size_t timeEnd = kNone;
    auto at = [&](size_t q, Text marker) {
        return size - q >= marker.size() && std::memcmp(data + q, marker.data(), marker.size()) == 0;
    };
    // One "<" of the content: true once it is the end tag's.
    auto visit = [&](size_t q) {
        if (at(q, markers.endTag))
            return true;
        if (eleValue == kNone && at(q, markers.eleStart)) {
            // What was found of time before ele does not count.
            eleValue = q + markers.eleStart.size();
            timeValue = kNone;
            timeEnd = kNone;
        } else if (eleValue != kNone && eleEnd == kNone && at(q, markers.eleEnd)) {
            eleEnd = q;
        } else if (timeValue == kNone && at(q, markers.timeStart)) {
            timeValue = q + markers.timeStart.size();
        } else if (timeValue != kNone && timeEnd == kNone && at(q, markers.timeEnd)) {
            timeEnd = q;
        }
        return false;
    };
    auto found = [&](size_t q) {
        element.content = text.substr(from, q - from);
        element.ele = eleEnd == kNone ? Text() : text.substr(eleValue, eleEnd - eleValue);
        element.time = timeEnd == kNone ? Text() : text.substr(timeValue, timeEnd - timeValue);
        return static_cast<std::ptrdiff_t>(q + markers.endTag.size());
    };
    size_t word = from;
    if constexpr (std::endian::native == std::endian::little) {
        // Every "<" of eight bytes at once, exactly: no borrow runs from one byte into the next.
        constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
        constexpr std::uint64_t kOpens = 0x0101010101010101 * static_cast<unsigned char>('<');
        for (; size - word >= 8; word += 8) {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, data + word, 8);
            const std::uint64_t x = bytes ^ kOpens;
            for (std::uint64_t opens = ~(((x & kLow7) + kLow7) | x | kLow7); opens; opens &= opens - 1) {
                const size_t q = word + static_cast<size_t>(std::countr_zero(opens)) / 8;
                if (visit(q))
                    return found(q);
            }
        }
    }
    for (size_t q = word; q < size; ++q) {
        if (data[q] == '<' && visit(q))
            return found(q);
    }
    return -1;
}

} // namespace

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
        const size_t tagEnd = findByte(m_text, nameEnd, '>');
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
        const size_t contentStart = tagEnd + 1;
        const std::ptrdiff_t end = element.prefix.empty() ? passContent(m_text, PlainMarkers(), contentStart, element)
                                                          : passContent(m_text, markersFor(element.prefix), contentStart, element);
        if (end < 0)
            break;
        m_from = end;
        element.text = m_text.substr(begin, static_cast<size_t>(m_from) - begin);
        return element;
    }
    m_ended = true;
    return std::nullopt;
}

QString ValueText::text() const
{
    return isAscii ? QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size())) : decoded;
}

void splitTrackPoint(const TrackPointElement& element, TrackPointTexts& texts)
{
    const tk::ScanText& text = *element.source;
    std::optional<Text> lat;
    std::optional<Text> lon;
    readCoordinateAttributes(element.startTag, 1 + element.prefix.size() + kTrackPointName.size(), lat, lon);

    readNumberText(text, lat.value_or(Text()), texts.lat);
    readNumberText(text, lon.value_or(Text()), texts.lon);
    readNumberText(text, element.ele, texts.ele);
    readTimeText(text, element.time, texts.time);
}

} // namespace track
