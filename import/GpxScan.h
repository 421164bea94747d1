#pragma once

#include "import/PointSource.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tk {
class ScanText;
}

// The GPX scan of a load, as free pieces: the load command's GPX point source and the track
// point scanner (AddTrackPoint) are made of them, and the fuzz target drives the same code
// without a window. The scan runs over the file's bytes (tk::ScanText); only the value texts
// it keeps are decoded.
namespace track {

// One track point element of the loaded text.
struct TrackPointElement {
    std::string_view text;     // from the "<" of its start tag up to and including the ">" of
                               // its end tag, or of the start tag itself when that ends in "/>"
    std::string_view startTag; // from the "<" up to and including the first ">"
    std::string_view content;  // between the start tag and the end tag; empty when self-closing
    std::string_view prefix;   // the namespace prefix with its ":" ("ns2:"), or empty
    // The raw texts of the content's first <ele> and, after that one's start tag, <time>
    // children (each with the element's prefix), found on the way to the end tag: a child
    // without its end tag, or not there, gives an empty text. A time written before ele (not
    // valid GPX) is not found.
    std::string_view ele;
    std::string_view time;
    const tk::ScanText* source = nullptr; // the text it was cut from, which decodes its values
};

// Cuts the track point elements out of the loaded text one after the other, by plain text
// search in one pass: each element's content is passed over once, from one "<" to the next,
// which finds its end tag and its ele and time children together. A track point starts at "<trkpt" or "<P:trkpt" (P an XML name) followed
// by a space, tab, CR or LF; one inside a comment does not count. Its start tag runs to the
// first ">"; ending in "/>" it is the whole element, otherwise the element ends at the first
// end tag of the same name after it. A start tag without its ">" or its end tag, and a comment
// without its end, end the scan.
class TrackPointScanner {
public:
    explicit TrackPointScanner(const tk::ScanText& text);

    // The next element, or nullopt once the scan has ended.
    [[nodiscard]] std::optional<TrackPointElement> next();
    // Where the rest of the text starts: right after the last element handed out.
    [[nodiscard]] std::ptrdiff_t position() const { return m_from; }

private:
    // The end tag and the ele and time tags of the elements of one prefix.
    struct Markers {
        std::string prefix;
        std::string endTag;
        std::string eleStart;
        std::string eleEnd;
        std::string timeStart;
        std::string timeEnd;
    };

    [[nodiscard]] std::ptrdiff_t nextStart();
    // The markers of elements with this (non-empty) prefix, made once for each prefix in a row.
    [[nodiscard]] const Markers& markersFor(std::string_view prefix);
    // The first comment start at or after m_from and before `before`, or -1.
    [[nodiscard]] std::ptrdiff_t commentBefore(std::ptrdiff_t before);

    const tk::ScanText& m_source;
    std::string_view m_text;
    std::ptrdiff_t m_from = 0;
    bool m_ended = false;
    // The next start and the next comment found at or after m_from, and how far the text is
    // known to hold no comment, kept so that skipping a comment or an element never searches the
    // same stretch twice: -1 when there is none, -2 when not searched yet.
    std::ptrdiff_t m_start = -2;
    std::ptrdiff_t m_startPrefix = 0;
    std::ptrdiff_t m_comment = -2;
    std::ptrdiff_t m_commentSearched = 0;
    // The markers of the last prefix seen.
    Markers m_prefixedMarkers;
};

// A value's text of a track point. Written in plain ASCII (every byte from ' ' to '~'), which
// each of the file's encodings reads as those same characters, it is kept as its bytes;
// otherwise it is decoded.
struct ValueText {
    std::string_view ascii; // the bytes, when isAscii
    QString decoded;        // the text, when not
    bool isAscii = true;

    // The text as 16-bit characters.
    [[nodiscard]] QString text() const;
};

// A number's text of a track point (lat, lon or ele); decoded, it has tab, CR and LF as spaces.
struct NumberText : ValueText {
    // The text as the path takes it: the ASCII bytes or the decoded text, the other one empty.
    [[nodiscard]] CoordinateText coordinate() const
    {
        return isAscii ? CoordinateText{ascii, {}} : CoordinateText{{}, decoded};
    }
};

// The four value texts of one track point, read as the file's text reads. lat and lon are
// the start tag's attributes of those names, in either order and either quote, with tab, CR
// and LF read as spaces (as XML reads attribute values); ele and time are the texts of the
// element's first <ele> and, after it, <time> children (each with the element's prefix). The
// ele text has its tabs and line breaks as spaces too, the time text loses leading and
// trailing blanks. Empty when not found.
struct TrackPointTexts {
    NumberText lat;
    NumberText lon;
    NumberText ele;
    ValueText time;
};
// Fills `texts`, reusing their storage where it can.
void splitTrackPoint(const TrackPointElement& element, TrackPointTexts& texts);

} // namespace track
