// The GPX track point scanner: four values picked out of one element by plain text search.
#include "app/MainWindow.h"

#include "import/GpxScan.h"
#include "import/TrackPointRecord.h"

void TForm4::AddTrackPoint(const track::TrackPointElement& element, track::TrackPointTexts& texts)
{
    track::splitTrackPoint(element, texts);
    track::storeTrackPoint({_ClientDataSet1, cdslat, cdslon, cdsele, cdstime}, texts);
}
