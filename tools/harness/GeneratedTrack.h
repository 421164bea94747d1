#pragma once

// A large GPX track for the load benchmarks, written once per size to the temporary folder.

#include <QDir>
#include <QFile>

#include <cstdio>
#include <fstream>
#include <string>

// Writes a track of `points` points with elevation and time, CR LF line ends, once per size.
inline std::string trackFile(int points)
{
    const std::string name = QDir::tempPath().toStdString() + "/visorgpx-bench-" + std::to_string(points) + ".gpx";
    if (QFile::exists(QString::fromStdString(name)))
        return name;
    std::ofstream out(name, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<gpx version=\"1.1\" creator=\"bench\">\r\n<trk><trkseg>\r\n";
    char line[256];
    for (int i = 0; i < points; ++i) {
        const double lat = 40.4 + 0.0001 * (i % 5000) + 0.00000013 * i;
        const double lon = -3.7 + 0.00007 * ((i * 7) % 9000);
        const int s = i % 60, m = (i / 60) % 60, h = (i / 3600) % 24;
        std::snprintf(line, sizeof line,
                      "<trkpt lat=\"%.7f\" lon=\"%.7f\">\r\n<ele>%.1f</ele>\r\n<time>2026-05-14T%02d:%02d:%02dZ</time>\r\n</trkpt>\r\n",
                      lat, lon, 650.0 + (i % 300) * 0.5, h, m, s);
        out << line;
    }
    out << "</trkseg></trk>\r\n</gpx>\r\n";
    return name;
}

