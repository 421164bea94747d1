// One record of the point table per track point.
#include "import/TrackPointRecord.h"

#include "import/GpxScan.h"

#include "toolkit/data/ClientDataSet.h"
#include "toolkit/data/FloatField.h"
#include "toolkit/data/StringField.h"
#include "toolkit/rtl/ScopedDecimalSeparator.h"

namespace track {

namespace {

// Plain ASCII goes to the field as its bytes.
void storeValue(tk::TField& field, const ValueText& text)
{
    if (text.isAscii)
        field.setAsAscii(text.ascii);
    else
        field.setAsString(text.decoded);
}

} // namespace

void storeTrackPoint(const PointTableFields& fields, const TrackPointTexts& texts)
{
    if (!fields.table->isOpen())
        fields.table->createDataSet();

    // The table reads numbers with the process-wide separator; files always write ".".
    const tk::ScopedDecimalSeparator pointSeparator(u'.');
    fields.table->append();
    storeValue(*fields.lat, texts.lat);
    storeValue(*fields.lon, texts.lon);
    storeValue(*fields.ele, texts.ele);
    storeValue(*fields.time, texts.time);
    fields.table->post();
}

} // namespace track
