// The GPX scan cuts out the elements and picks out the values that a plain reading of its rules
// does: the reading below looks for each marker with std::string_view::find, one after the
// other, over random texts made of markers, pieces of them and near misses, prefixed or not,
// with comments, attributes and bytes past ASCII, in the code page and in UTF-8.
#include "DecodedValue.h"

#include "import/GpxScan.h"

#include "toolkit/rtl/ScanText.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Text = std::string_view;
constexpr size_t npos = Text::npos;

// The four blanks XML allows inside markup. The same test decides whether "trkpt" is a whole tag
// name, separates attributes and trims the time text.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool isNameStart(char c)
{
    // Where char is signed, a byte such as 0xE9 is negative and could not pass the test against
    // 0x80; the cast makes it 233, so "n\xE9" reads as one attribute name.
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u >= 0x80;
}
// Digits, "." and "-" may follow the first character but not be it: "a.b-c:" passes as a prefix,
// "1:" does not.
bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}
std::string cat(Text a, Text b, Text c)
{
    return std::string(a).append(b).append(c);
}

// What the scan hands out for one element, as plain values.
struct Read {
    // Offset of the element's "<" in the source text; it tells apart two elements with equal
    // bytes.
    size_t begin = 0;
    // The prefix keeps its colon, as in "gk:", and is empty for a plain "<trkpt", so tag markers
    // can be built by joining it to a name.
    std::string text, startTag, content, prefix, ele, time;
    QString lat, lon, eleText, timeText;
    bool latAscii = false, lonAscii = false, eleAscii = false;
    bool operator==(const Read&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Read& r)
{
    // The start tag, the prefix, the ele text and the three ASCII flags are compared but not
    // printed, so two readings that print alike can still differ in those.
    return os << "at " << r.begin << " text [" << r.text << "] content [" << r.content << "] ele [" << r.ele
              << "] time [" << r.time << "] lat [" << r.lat.toStdString() << "] lon [" << r.lon.toStdString()
              << "] time text [" << r.timeText.toStdString() << "]";
}

// A number text as the table and the path take it, and whether it is plain ASCII.
QString numberText(const tk::ScanText& source, Text bytes, bool& ascii)
{
    // An empty value counts as ASCII, since no byte clears the flag. Tabs, line breaks, 0x7F and
    // bytes from 0x80 up all clear it.
    ascii = true;
    for (char c : bytes)
        ascii = ascii && c >= ' ' && c <= '~';
    return decodedValue(source, bytes);
}

// The lat and lon attributes, read in order as name, blanks, "=", blanks, quoted value.
void attributes(Text tag, size_t at, Text& lat, Text& lon)
{
    // The first lat and the first lon win, even when empty: after lat="" a later lat="5" is passed
    // over, which testing the value for emptiness would not do.
    bool haveLat = false, haveLon = false;
    // Index of the closing ">", which bounds every loop below. The "/" of a self-closing tag needs
    // no case of its own: it is no name character, so the reading stops there.
    const size_t end = tag.size() - 1;
    while (true) {
        while (at < end && isBlank(tag[at]))
            ++at;
        const size_t name = at;
        while (at < end && (isNameChar(tag[at]) || tag[at] == ':'))
            ++at;
        if (at == name)
            return;
        const Text attribute = tag.substr(name, at - name);
        while (at < end && isBlank(tag[at]))
            ++at;
        // A name without "=" ends the whole reading, not just that attribute; lat or lon found
        // before it stay, later ones are not looked at.
        if (at >= end || tag[at] != '=')
            return;
        ++at;
        while (at < end && isBlank(tag[at]))
            ++at;
        if (at >= end || (tag[at] != '"' && tag[at] != '\''))
            return;
        // The value ends at the same kind of quote that opened it. In x="a>b" the tag was already
        // cut at the first ">", so no closing quote is found and the reading ends.
        const size_t close = tag.find(tag[at], at + 1);
        if (close == npos || close >= end)
            return;
        const Text value = tag.substr(at + 1, close - at - 1);
        at = close + 1;
        if (!haveLat && attribute == "lat") {
            lat = value;
            haveLat = true;
        } else if (!haveLon && attribute == "lon") {
            lon = value;
            haveLon = true;
        }
    }
}

// The value between `start` and the next `end` in `text`; the rest runs on after `start`.
void between(Text start, Text end, Text& value, Text& rest)
{
    const size_t at = rest.find(start);
    // Without the start marker the rest stays as it was, so a missing ele still lets time be
    // searched from the beginning of the content.
    if (at == npos)
        return;
    // The rest moves past the start marker before the end is looked for and stays there if none is
    // found: "<ele>3<time>T</time>" gives no ele, but time is "T".
    rest = rest.substr(at + start.size());
    const size_t stop = rest.find(end);
    if (stop != npos)
        value = rest.substr(0, stop);
}

std::vector<Read> plainReading(const tk::ScanText& source)
{
    const Text text = source.text();
    std::vector<Read> out;
    size_t from = 0;
    while (true) {
        // The next "<trkpt" or "<P:trkpt" followed by a blank, at or after `from`.
        size_t start = npos;
        size_t prefixSize = 0;
        // Goes from one "trkpt" to the next until one has a valid opening before it and a blank
        // after it; "<trkpt>" and end tags fail the blank test.
        for (size_t name = text.find("trkpt", from); name != npos && start == npos; name = text.find("trkpt", name + 1)) {
            if (name == 0 || name + 5 >= text.size() || !isBlank(text[name + 5]))
                continue;
            if (text[name - 1] == '<') {
                start = name - 1;
            } else if (text[name - 1] == ':') {
                // Walks back from the colon to the prefix's first character. In "<gk:trkpt " the
                // name is at 4 and p goes from 3 to 1, so start is 0 and the prefix size 3, colon
                // included.
                size_t p = name - 1;
                while (p > from && isNameChar(text[p - 1]))
                    --p;
                if (p < name - 1 && isNameStart(text[p]) && p >= from + 1 && text[p - 1] == '<') {
                    start = p - 1;
                    prefixSize = name - p;
                }
            }
        }
        if (start == npos)
            return out;
        // A comment that opens before the candidate may hide it, so the search restarts after the
        // comment's end. An unclosed comment ends the reading. Comments inside an element are
        // plain content.
        const size_t comment = text.find("<!--", from);
        if (comment != npos && comment < start) {
            const size_t commentEnd = text.find("-->", comment + 4);
            if (commentEnd == npos)
                return out;
            from = commentEnd + 3;
            continue;
        }
        const Text prefix = text.substr(start + 1, prefixSize);
        // The first ">" ends the start tag, even one inside a quoted value.
        const size_t tagEnd = text.find('>', start + 1 + prefixSize + 5);
        if (tagEnd == npos)
            return out;
        Read r;
        r.begin = start;
        r.prefix = prefix;
        r.startTag = text.substr(start, tagEnd + 1 - start);
        Text ele, time;
        if (text[tagEnd - 1] == '/') {
            r.text = r.startTag;
            from = tagEnd + 1;
        } else {
            // The end tag must carry the element's own prefix; one with another prefix is content.
            // If it is missing, the reading stops and no later element is tried.
            const std::string endTag = cat("</", prefix, "trkpt>");
            const size_t endAt = text.find(endTag, tagEnd + 1);
            if (endAt == npos)
                return out;
            const Text content = text.substr(tagEnd + 1, endAt - tagEnd - 1);
            r.content = content;
            // Both calls below share this rest, so time is looked for after the ele start tag:
            // with time before ele, time stays empty.
            Text rest = content;
            between(cat("<", prefix, "ele>"), cat("</", prefix, "ele>"), ele, rest);
            between(cat("<", prefix, "time>"), cat("</", prefix, "time>"), time, rest);
            from = endAt + endTag.size();
            r.text = text.substr(start, from - start);
        }
        r.ele = ele;
        r.time = time;
        Text lat, lon;
        // lat and lon become views into r.startTag, so they are decoded while that string is
        // unchanged.
        attributes(r.startTag, 1 + prefixSize + 5, lat, lon);
        r.lat = numberText(source, lat, r.latAscii);
        r.lon = numberText(source, lon, r.lonAscii);
        r.eleText = numberText(source, ele, r.eleAscii);
        source.decode(time, r.timeText);
        // Trimming works on the decoded text and takes off ASCII blanks alone; a no-break space at
        // either end stays.
        qsizetype first = 0;
        qsizetype last = r.timeText.size();
        while (first < last && r.timeText[first].unicode() < 0x80 && isBlank(r.timeText[first].toLatin1()))
            ++first;
        while (last > first && r.timeText[last - 1].unicode() < 0x80 && isBlank(r.timeText[last - 1].toLatin1()))
            --last;
        r.timeText = r.timeText.mid(first, last - first);
        out.push_back(r);
    }
}

std::vector<Read> scanned(const tk::ScanText& source)
{
    std::vector<Read> out;
    track::TrackPointScanner scanner(source);
    // One set of texts serves all elements, so a value left over from the element before would
    // show up as a difference.
    track::TrackPointTexts texts;
    while (const std::optional<track::TrackPointElement> e = scanner.next()) {
        track::splitTrackPoint(*e, texts);
        Read r;
        // The pointer difference is an offset only because the element's text is a view into the
        // source's own bytes.
        r.begin = static_cast<size_t>(e->text.data() - source.text().data());
        r.text = e->text;
        r.startTag = e->startTag;
        r.content = e->content;
        r.prefix = e->prefix;
        r.ele = e->ele;
        r.time = e->time;
        r.lat = texts.lat.text();
        r.lon = texts.lon.text();
        r.eleText = texts.ele.text();
        r.timeText = texts.time.text();
        r.latAscii = texts.lat.isAscii;
        r.lonAscii = texts.lon.isAscii;
        r.eleAscii = texts.ele.isAscii;
        out.push_back(r);
    }
    return out;
}

// Loose pieces anywhere, and elements built of pieces: a start tag with a prefix or none,
// attributes, content holding whole children, markers and near misses with the element's prefix
// or another, and the element's own end tag, another's, or one cut off.
std::string randomText(std::mt19937& random)
{
    const Text loose[] = {
        "<trkpt ", "<trkpt", "trkpt ", "<trkp", "rkpt ", "<gk:trkpt ", "<:trkpt ", "<1:trkpt ", "gk:", "</trkpt>",
        "</trkpt", "</gk:trkpt>", "<!--", "-->", "<!-", "--", "->", ">", "/>", "<", "/", " ", "\r\n", "x", "k", "\xE9",
        "<trkseg>",
    };
    // Three of the five entries are empty, so unprefixed elements are the more frequent ones.
    const Text prefixes[] = {"", "", "", "gk:", "a.b-c:"};
    const Text blanks[] = {" ", "\t", "\r\n", "\n", ""};
    const Text attributes[] = {"lat=\"1.5\"", "lon='-2.25'", " lat = '7' ", "lon=\"", "lat=", "\"", "'", " ", "\t",
                               "lat=\"4\xE9\"", "lon=\"\t3\r\n\"", "x=\"a>b\"", "mylat=\"5\"", "n\xE9=\"1\"", "/", "k"};
    const Text names[] = {"ele", "time", "ele", "time", "el", "tim", "desc"};
    const Text values[] = {"40.4000000", " 7 ", "2026-05-14T00:00:00Z", " \t2026\xE9\r\n", "\xC2\xB7", "\x7F", "\x01", "~", "123456\xFF" "89", "1234567~",
                           "", "k", ">", "<", "<!--", "-->", "</trkpt", "<trkpt "};
    auto pick = [&](const auto& list) { return Text(list[random() % std::size(list)]); };
    // About one text in five opens with the UTF-8 mark; lone bytes such as 0xE9 are then malformed
    // UTF-8, which both readings must treat alike.
    std::string text = random() % 5 == 0 ? "\xEF\xBB\xBF" : "";
    const int chunks = static_cast<int>(random() % 8);
    for (int chunk = 0; chunk < chunks; ++chunk) {
        if (random() % 3 == 0) {
            text += pick(loose);
            continue;
        }
        const Text prefix = pick(prefixes);
        // One time in four the prefix is drawn again, which may give the same one.
        auto ownOrOther = [&] { return random() % 4 == 0 ? pick(prefixes) : prefix; };
        text += cat("<", prefix, "trkpt");
        text += pick(blanks);
        for (int i = static_cast<int>(random() % 4); i > 0; --i)
            text += pick(attributes);
        text += random() % 6 == 0 ? "/>" : ">";
        for (int i = static_cast<int>(random() % 8); i > 0; --i) {
            const std::string name = std::string(ownOrOther()) + std::string(pick(names));
            switch (random() % 4) {
            case 0: // a whole child
                text += cat("<", name, ">") + std::string(pick(values)) + cat("</", name, ">");
                break;
            case 1: // a start tag or an end tag alone
                text += random() % 2 ? cat("<", name, ">") : cat("</", name, ">");
                break;
            case 2: // one cut off
                text += cat(random() % 2 ? "<" : "</", name, "");
                break;
            default:
                text += pick(values);
            }
        }
        // Four of six draws close the element properly; the others cut the end tag off or draw its
        // prefix anew, so the element may run on into the next chunk.
        switch (random() % 6) {
        case 0: text += cat("</", ownOrOther(), "trkpt"); break;
        case 1: text += cat("</", pick(prefixes), "trkpt>"); break;
        default: text += cat("</", prefix, "trkpt>");
        }
        text += pick(blanks);
    }
    return text;
}

TEST(TrackPointPass, finds_what_a_plain_reading_finds)
{
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 random(20261222);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = randomText(random);
        const tk::ScanText source = tk::ScanText::fromBytes(QByteArray::fromStdString(text));
        ASSERT_EQ(scanned(source), plainReading(source)) << "in \"" << text << "\"";
    }
}

} // namespace
