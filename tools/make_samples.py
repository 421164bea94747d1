#!/usr/bin/env python3
"""Writes the sample tracks of the Samples folder.

All tracks are synthetic: smooth made-up routes near Barcelona and Madrid, drawn from a fixed
seed, so running the script again gives the same bytes.

    python3 tools/make_samples.py [output folder]    (default: Samples/ beside tools/)
"""

import datetime
import math
import pathlib
import random
import sys

GPX_HEADER = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<gpx version="1.1" creator="visorgpx make_samples.py"'
    ' xmlns="http://www.topografix.com/GPX/1/1"'
    ' xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"'
    ' xsi:schemaLocation="http://www.topografix.com/GPX/1/1'
    ' http://www.topografix.com/GPX/1/1/gpx.xsd">\n'
)

METRES_PER_DEGREE_LAT = 111_320.0


class Point:
    def __init__(self, lat, lon, ele, time, decimals=7):
        self.lat = lat
        self.lon = lon
        self.ele = ele  # None: the point has no <ele>
        self.time = time  # None: the point has no <time>
        self.decimals = decimals


def iso_time(moment):
    return moment.strftime("%Y-%m-%dT%H:%M:%SZ")


def gpx_text(name, kind, points):
    """The GPX 1.1 document of one track with one segment, LF line ends."""
    out = [GPX_HEADER]
    out.append("  <metadata>\n")
    out.append(f"    <name>{name}</name>\n")
    first_time = next((p.time for p in points if p.time is not None), None)
    if first_time is not None:
        out.append(f"    <time>{iso_time(first_time)}</time>\n")
    out.append("  </metadata>\n")
    out.append("  <trk>\n")
    out.append(f"    <name>{name}</name>\n")
    out.append(f"    <type>{kind}</type>\n")
    out.append("    <trkseg>\n")
    for p in points:
        out.append(f'      <trkpt lat="{p.lat:.{p.decimals}f}" lon="{p.lon:.{p.decimals}f}">\n')
        if p.ele is not None:
            out.append(f"        <ele>{p.ele:.1f}</ele>\n")
        if p.time is not None:
            out.append(f"        <time>{iso_time(p.time)}</time>\n")
        out.append("      </trkpt>\n")
    out.append("    </trkseg>\n")
    out.append("  </trk>\n")
    out.append("</gpx>\n")
    return "".join(out)


def step(lat, lon, heading_deg, metres):
    """Moves a point by a short distance on a locally flat earth."""
    d_lat = metres * math.cos(math.radians(heading_deg)) / METRES_PER_DEGREE_LAT
    d_lon = metres * math.sin(math.radians(heading_deg)) / (
        METRES_PER_DEGREE_LAT * math.cos(math.radians(lat)))
    return lat + d_lat, lon + d_lon


def short_walk(rng):
    """About 60 points of a walk, a point every 6 to 8 seconds, 6 or 7 decimals."""
    lat, lon = 41.3818203, 2.0034517
    heading = 35.0
    ele = 118.0
    moment = datetime.datetime(2023, 5, 14, 8, 30, 0)
    points = []
    for _ in range(60):
        points.append(Point(lat, lon, ele, moment, decimals=rng.choice((6, 7))))
        heading += rng.uniform(-18.0, 18.0)
        lat, lon = step(lat, lon, heading, rng.uniform(6.0, 9.5))
        ele += rng.uniform(-0.6, 0.8)
        moment += datetime.timedelta(seconds=rng.randint(6, 8))
    return points


def long_ride(rng):
    """6000 points of a ride along a smooth curvy route (a sum of sines), one every 2 seconds."""
    count = 6000
    moment = datetime.datetime(2023, 9, 2, 7, 15, 0)
    phase = [rng.uniform(0.0, 2.0 * math.pi) for _ in range(6)]
    points = []
    for i in range(count):
        t = i / (count - 1)
        lat = (40.3905 + 0.1700 * t
               + 0.0240 * math.sin(2 * math.pi * 2.0 * t + phase[0])
               + 0.0070 * math.sin(2 * math.pi * 7.0 * t + phase[1])
               + 0.0016 * math.sin(2 * math.pi * 23.0 * t + phase[2]))
        lon = (-3.7650 + 0.2800 * t
               + 0.0300 * math.sin(2 * math.pi * 3.0 * t + phase[3])
               + 0.0080 * math.sin(2 * math.pi * 9.0 * t + phase[4])
               + 0.0018 * math.sin(2 * math.pi * 29.0 * t + phase[5]))
        ele = (655.0 + 45.0 * math.sin(2 * math.pi * 1.5 * t + phase[1])
               + 12.0 * math.sin(2 * math.pi * 11.0 * t + phase[4])
               + rng.uniform(-0.4, 0.4))
        points.append(Point(lat, lon, ele, moment, decimals=6))
        moment += datetime.timedelta(seconds=2)
    return points


def gappy_track(rng):
    """200 points where some lack <ele>, some lack <time> and one lacks both."""
    lat, lon = 41.3921458, 1.9876012
    heading = 120.0
    ele = 205.0
    moment = datetime.datetime(2023, 11, 5, 16, 0, 0)
    points = []
    for i in range(200):
        no_ele = i % 9 == 4 or 120 <= i < 130 or i == 150
        no_time = i % 13 == 7 or 60 <= i < 65 or i == 150
        points.append(Point(lat, lon, None if no_ele else ele, None if no_time else moment))
        heading += rng.uniform(-10.0, 10.0)
        lat, lon = step(lat, lon, heading, rng.uniform(8.0, 14.0))
        ele += rng.uniform(-1.5, 1.5)
        moment += datetime.timedelta(seconds=5)
    return points


def text_track(rng):
    """About 100 x=y lines, x like a longitude and y like a latitude."""
    lines = []
    for i in range(100):
        t = i / 99
        x = 2.0150 + 0.0200 * t + 0.0030 * math.sin(2 * math.pi * 2.0 * t) + rng.uniform(-0.00005, 0.00005)
        y = 41.3750 + 0.0100 * math.sin(math.pi * t) + 0.0020 * math.cos(2 * math.pi * 3.0 * t)
        lines.append(f"{x:.6f}={y:.6f}\n")
    return "".join(lines)


def write(folder, name, text, newline):
    data = text.replace("\n", newline).encode("utf-8")
    (folder / name).write_bytes(data)
    print(f"{name}: {len(data)} bytes")


def main():
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "Samples"
    folder.mkdir(parents=True, exist_ok=True)
    rng = random.Random(20230514)
    write(folder, "paseo_corto.gpx", gpx_text("Paseo corto", "walking", short_walk(rng)), "\n")
    write(folder, "ruta_bici_larga.gpx", gpx_text("Ruta en bici larga", "cycling", long_ride(rng)), "\r\n")
    write(folder, "sin_elevacion.gpx", gpx_text("Sin elevacion", "walking", gappy_track(rng)), "\n")
    write(folder, "trazado.txt", text_track(rng), "\n")


if __name__ == "__main__":
    main()
