// The GPX point source gives back the file's bytes behind its scan as it goes. The scan must
// never read what it gave back: over a long track whose given-back part is overwritten with
// other track points as soon as it goes, it gives the same points as over the text kept whole.
#include "import/GpxPointSource.h"

#include "toolkit/rtl/ScanText.h"

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A long track of elements of every form the scan knows (plain, self-closing, prefixed, behind
// a comment that holds one), each with filler that holds near misses, in `pieces` release
// pieces and a bit.
QByteArray longTrack(int pieces)
{
    const std::string filler = "<desc>" + std::string(700, 'x') + " trkpt\tkk <trkp </trkp rkpt> <!- -></desc>";
    QByteArray text = "<?xml version=\"1.0\"?>\r\n<gpx><trk><trkseg>\r\n";
    for (int i = 0; text.size() < tk::kScanTextReleasePiece * pieces + 12345; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 4) {
        case 0:
            text += "<trkpt lat=\"40." + n + "\" lon=\"-3." + n + "\"><ele>6" + n + ".5</ele><time> t" + n + " </time>" + filler
                + "</trkpt>\r\n";
            break;
        case 1:
            text += "<trkpt lon='1." + n + "' lat='2." + n + "'/>\n<wpt>" + filler + "</wpt>\n";
            break;
        case 2:
            text += "<ns2:trkpt\tlat=\"" + n + "\" lon=\"-" + n + "\"><ns2:ele>" + n + "</ns2:ele>" + filler + "</ns2:trkpt>\n";
            break;
        default:
            text += "<!-- <trkpt lat=\"9\" lon=\"9\"/> " + filler + " --><trkpt lat=\"-" + n + "\" lon=\"" + n + "\">" + filler
                + "</trkpt>";
            break;
        }
    }
    return text + "</trkseg></trk></gpx>\r\n";
}

// Every point the source gives, as text: lon, lat, ele and time. With `overwrite`, each stretch
// the source gives back is checked to read as zeros (on Linux) and filled with other points.
std::vector<std::string> pointsOf(tk::ScanText& text, bool overwrite)
{
    std::vector<std::string> points;
    qsizetype overwritten = 0;
    std::string last;
    track::GpxPointSource source(text, [&](const track::TrackPointElement& element, track::TrackPointTexts& texts) {
        track::splitTrackPoint(element, texts);
        last = texts.ele.text().toStdString() + "|" + texts.time.text().toStdString();
        if (!overwrite || text.givenBack() == overwritten)
            return;
        // The text is this test's own, held by the scan text alone.
        char* given = const_cast<char*>(text.text().data());
#ifdef Q_OS_LINUX
        // Bar the page the bytes start in, which their allocator may share.
        const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        const auto firstPage = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(given) + page - 1) / page * page);
        EXPECT_TRUE(std::all_of(std::max(given + overwritten, firstPage), given + text.givenBack(), [](char c) { return c == 0; }))
            << "the stretch given back reads as zeros";
#endif
        constexpr std::string_view other = "<trkpt lat=\"7\" lon=\"7\"/>";
        for (qsizetype at = overwritten; at < text.givenBack(); ++at)
            given[at] = other[static_cast<size_t>(at) % other.size()];
        overwritten = text.givenBack();
    });
    track::PointSource::Point point;
    while (source.next(point))
        points.push_back(std::string(point.x.ascii) + "," + std::string(point.y.ascii) + "|" + last);
    return points;
}

TEST(GpxPointSourceGiveBack, scan_never_reads_what_it_gave_back)
{
    const QByteArray bytes = longTrack(2);

    // Held by this test too, the bytes are never given back.
    tk::ScanText whole = tk::ScanText::fromBytes(bytes);
    const std::vector<std::string> expected = pointsOf(whole, false);
    EXPECT_EQ(whole.givenBack(), 0);

    tk::ScanText own = tk::ScanText::fromBytes(QByteArray(bytes.constData(), bytes.size()));
    const std::vector<std::string> points = pointsOf(own, true);
    EXPECT_GT(own.givenBack(), tk::kScanTextReleasePiece) << "most of the text went back during the scan";
    EXPECT_EQ(points.size(), expected.size());
    EXPECT_TRUE(points == expected);
    ASSERT_GT(expected.size(), 3u);
    EXPECT_EQ(expected[0], "-3.0,40.0|60.5|t0");
    EXPECT_EQ(expected[3], "3,-3||");
}

} // namespace
