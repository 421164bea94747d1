// The GPX track point scanner: four values picked out of one element by plain text search.
#include "app/Unit4.h"

#include "toolkit/data/ClientDataSet.h"
#include "toolkit/data/FloatField.h"
#include "toolkit/data/StringField.h"
#include "toolkit/rtl/ScopedDecimalSeparator.h"

namespace {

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

} // namespace

void TForm4::AddTrackPoint(QStringView element, QStringView& lat, QStringView& lon)
{
    // Marker order matters and is kept on purpose: lat must come before lon, ele and time are
    // searched only after the markers found before them. Files that write lon first lose lon.
    QStringView latText, lonText, eleText, timeText, rest;
    ExtractBetween(u"lat=\"", u"\"", element, latText, rest);
    lat = latText;
    ExtractBetween(u"lon=\"", u"\"", rest, lonText, rest);
    lon = lonText;
    ExtractBetween(u"<ele>", u"</ele>", rest, eleText, rest);
    ExtractBetween(u"<time>", u"</time>", rest, timeText, rest);

    if (!_ClientDataSet1->isOpen())
        _ClientDataSet1->createDataSet();

    // The table reads numbers with the process-wide separator; files always write ".".
    const tk::ScopedDecimalSeparator pointSeparator(u'.');
    _ClientDataSet1->append();
    cdslat->setAsString(latText);
    cdslon->setAsString(lonText);
    cdsele->setAsString(eleText);
    cdstime->setAsString(timeText);
    _ClientDataSet1->post();
}
