// The GPX track point scanner: four values picked out of one element by plain text search.
#include "app/MainWindow.h"

#include "import/GpxScan.h"
#include "import/TrackPointRecord.h"

void TForm4::AddTrackPoint(const track::TrackPointElement& element, QString& lat, QString& lon)
{
    const track::TrackPointTexts texts = track::splitTrackPoint(element);
    lat = texts.lat;
    lon = texts.lon;
    track::storeTrackPoint({_ClientDataSet1, cdslat, cdslon, cdsele, cdstime}, texts);
}
