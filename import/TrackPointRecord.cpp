// One record of the point table per track point.
#include "import/TrackPointRecord.h"

#include "import/GpxScan.h"

#include "toolkit/data/ClientDataSet.h"
#include "toolkit/data/FloatField.h"
#include "toolkit/data/StringField.h"
#include "toolkit/rtl/ScopedDecimalSeparator.h"

namespace track {

namespace {

void storeNumber(tk::TFloatField& field, const NumberText& text)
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
    storeNumber(*fields.lat, texts.lat);
    storeNumber(*fields.lon, texts.lon);
    storeNumber(*fields.ele, texts.ele);
    fields.time->setAsString(texts.time);
    fields.table->post();
}

} // namespace track
