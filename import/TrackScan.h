#pragma once

#include <QStringView>

#include <optional>
#include <string>

namespace tk {
class TClientDataSet;
class TFloatField;
class TStringField;
} // namespace tk

// The pieces of a GPX load that read the file's text, as free functions: the load command
// (Button4Click) and the track point scanner (AddTrackPoint) are made of them, and the fuzz
// target drives the same code without a window.
namespace track {

// The next track point element of the loaded text at or after `from`: from the "<" of the
// first "<trkpt " up to and including the ">" of the first "</trkpt>" after that start tag.
// `from` then moves behind the end tag. An end tag standing before the start tag is skipped;
// a start tag without an end tag after it ends the scan, as does a text without a start tag:
// then nullopt, and `from` is left as it was.
[[nodiscard]] std::optional<QStringView> nextTrackPointElement(QStringView text, qsizetype& from);

// The four value texts of one track point element, found by marker search; each is a piece of
// the element, empty when its markers are not found.
struct TrackPointTexts {
    QStringView lat;
    QStringView lon;
    QStringView ele;
    QStringView time;
};
[[nodiscard]] TrackPointTexts splitTrackPoint(QStringView element);

// The point table's fields, as the window holds them.
struct PointTableFields {
    tk::TClientDataSet* table;
    tk::TFloatField* lat;
    tk::TFloatField* lon;
    tk::TFloatField* ele;
    tk::TStringField* time;
};
// Appends one record holding the four texts, creating the table first when it is closed. The
// numbers are read with "." as decimal separator; the process-wide one is back afterwards, also
// when a text is rejected (EDatabaseError, the record then stays being inserted).
void storeTrackPoint(const PointTableFields& fields, const TrackPointTexts& texts);

// Appends "M" (for the first point) or "L", then x, "," and y to the 8-bit path text, converted
// to the system code page.
void appendPathPoint(std::string& path, bool first, QStringView x, QStringView y);

} // namespace track
