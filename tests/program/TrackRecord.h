#pragma once

#include "toolkit/data/ClientDataSet.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <ostream>
#include <vector>

// One record of the point table as the import tests compare it: null numbers as nullopt.
struct TrackRecord {
    std::optional<double> lat, lon, ele;
    QString time;
    bool operator==(const TrackRecord&) const = default;
};

// Every record of the point table in order; none while it is closed.
inline std::vector<TrackRecord> recordsOf(const tk::TClientDataSet& table)
{
    std::vector<TrackRecord> out;
    if (!table.isOpen())
        return out;
    for (int r = 0; r < table.recordCount(); ++r)
        out.push_back({table.floatValue(r, 0), table.floatValue(r, 1), table.floatValue(r, 2), table.value(r, 3)});
    return out;
}

inline void PrintTo(const TrackRecord& r, std::ostream* os)
{
    auto num = [&](const std::optional<double>& v) {
        if (v)
            *os << *v;
        else
            *os << "null";
    };
    *os << '[';
    num(r.lat);
    *os << ", ";
    num(r.lon);
    *os << ", ";
    num(r.ele);
    *os << ", \"" << r.time.toStdString() << "\"]";
}

// A GPX document around the given track points, with CR LF line ends.
inline QByteArray gpxDocument(const QByteArray& points)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<gpx version=\"1.1\" creator=\"tests\"><trk><trkseg>\r\n" + points
        + "\r\n</trkseg></trk></gpx>\r\n";
}
