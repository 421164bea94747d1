#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <ostream>

// One record of the point table as the import tests compare it: null numbers as nullopt.
struct TrackRecord {
    std::optional<double> lat, lon, ele;
    QString time;
    bool operator==(const TrackRecord&) const = default;
};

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
