// The text reading pieces of the GPX load: cutting elements, picking values, building the path.
#include "import/TrackScan.h"

#include "toolkit/data/ClientDataSet.h"
#include "toolkit/data/FloatField.h"
#include "toolkit/data/StringField.h"
#include "toolkit/rtl/ScopedDecimalSeparator.h"
#include "toolkit/rtl/SystemCodePage.h"

namespace track {

namespace {

constexpr QStringView kTrackPointStart = u"<trkpt ";
constexpr QStringView kTrackPointEnd = u"</trkpt>";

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

// Converting piece by piece gives the same bytes as converting the whole 16-bit text at the
// end, without holding both.
void appendAnsi(std::string& out, QStringView text)
{
    // ASCII is copied as it is; the rest of the piece is converted in one go, so a character
    // written as two UTF-16 halves becomes one '?', as converting the whole text would give.
    qsizetype i = 0;
    for (; i < text.size() && text[i].unicode() < 0x80; ++i)
        out += static_cast<char>(text[i].unicode());
    if (i < text.size()) {
        const QByteArray bytes = tk::toSystemCodePage(text.sliced(i));
        out.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
}

} // namespace

std::optional<QStringView> nextTrackPointElement(QStringView text, qsizetype& from)
{
    const qsizetype p = text.indexOf(kTrackPointStart, from);
    if (p < 0)
        return std::nullopt;
    // The element ends at the first end tag after its start tag; an end tag standing before it
    // is skipped, and a start tag without an end ends the scan.
    const qsizetype q = text.indexOf(kTrackPointEnd, p + kTrackPointStart.size());
    if (q < 0)
        return std::nullopt;
    from = q + kTrackPointEnd.size();
    return text.sliced(p, q - p + kTrackPointEnd.size());
}

TrackPointTexts splitTrackPoint(QStringView element)
{
    // Marker order matters and is kept on purpose: lat must come before lon, ele and time are
    // searched only after the markers found before them. Files that write lon first lose lon.
    TrackPointTexts t;
    QStringView rest;
    ExtractBetween(u"lat=\"", u"\"", element, t.lat, rest);
    ExtractBetween(u"lon=\"", u"\"", rest, t.lon, rest);
    ExtractBetween(u"<ele>", u"</ele>", rest, t.ele, rest);
    ExtractBetween(u"<time>", u"</time>", rest, t.time, rest);
    return t;
}

void storeTrackPoint(const PointTableFields& fields, const TrackPointTexts& texts)
{
    if (!fields.table->isOpen())
        fields.table->createDataSet();

    // The table reads numbers with the process-wide separator; files always write ".".
    const tk::ScopedDecimalSeparator pointSeparator(u'.');
    fields.table->append();
    fields.lat->setAsString(texts.lat);
    fields.lon->setAsString(texts.lon);
    fields.ele->setAsString(texts.ele);
    fields.time->setAsString(texts.time);
    fields.table->post();
}

void appendPathPoint(std::string& path, bool first, QStringView x, QStringView y)
{
    path += first ? 'M' : 'L';
    appendAnsi(path, x);
    path += ',';
    appendAnsi(path, y);
}

} // namespace track
