#pragma once

namespace tk {
class TClientDataSet;
class TFloatField;
class TStringField;
} // namespace tk

namespace track {

struct TrackPointTexts;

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

} // namespace track
