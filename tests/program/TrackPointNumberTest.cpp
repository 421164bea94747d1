// A track point's number texts are kept as the bytes they are written with when those are
// plain ASCII, which reads the same in every encoding of the file, and decoded otherwise: either
// way each one reads as decoding it does, and the path takes the same bytes from it.

#include "DecodedValue.h"

#include "import/GpxScan.h"
#include "import/PathText.h"

#include "toolkit/rtl/ScanText.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

struct NumberCase {
    const char* name;
    QByteArray lat; // the lat attribute's bytes as written; lon and ele are plain
    bool ascii;     // kept as its bytes
    QString text;   // what it reads as
    QByteArray mark = QByteArray();
};

void PrintTo(const NumberCase& c, std::ostream* out)
{
    *out << c.name;
}

class TrackPointNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TrackPointNumbers, read_as_their_decoded_text)
{
    const NumberCase& c = GetParam();
    const QByteArray file = c.mark + "<gpx><trkpt lat=\"" + c.lat + "\" lon=\"-3.25\"><ele>650.5</ele><time> t </time></trkpt></gpx>";
    const tk::ScanText text = tk::ScanText::fromBytes(file);
    track::TrackPointScanner scanner(text);
    const std::optional<track::TrackPointElement> element = scanner.next();
    ASSERT_TRUE(element);
    track::TrackPointTexts texts;
    // Storage left by a point before, as the load reuses it.
    texts.lat.decoded = QStringLiteral("left over");
    texts.lat.isAscii = false;
    track::splitTrackPoint(*element, texts);

    EXPECT_EQ(texts.lat.isAscii, c.ascii);
    EXPECT_EQ(texts.lat.text(), c.text);
    const std::string_view latBytes = element->startTag.substr(element->startTag.find("lat=\"") + 5, static_cast<size_t>(c.lat.size()));
    EXPECT_EQ(texts.lat.text(), decodedValue(text, latBytes));
    EXPECT_TRUE(texts.lon.isAscii);
    EXPECT_EQ(texts.lon.text(), QStringLiteral("-3.25"));
    EXPECT_EQ(texts.ele.text(), QStringLiteral("650.5"));
    EXPECT_EQ(texts.time.text(), QStringLiteral("t"));

    std::string path;
    track::appendPathPoint(path, true, texts.lon.coordinate(), texts.lat.coordinate());
    std::string decodedPath;
    const QString lat = decodedValue(text, latBytes);
    track::appendPathPoint(decodedPath, true, {{}, u"-3.25"}, {{}, lat});
    EXPECT_EQ(path, decodedPath);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, TrackPointNumbers,
    ::testing::Values(NumberCase{"plain", "41.5", true, QStringLiteral("41.5")},
                      NumberCase{"spaces_and_letters", " 4e1 x ", true, QStringLiteral(" 4e1 x ")},
                      NumberCase{"empty", "", true, QString()},
                      NumberCase{"tilde_is_the_last_plain_byte", "~1", true, QStringLiteral("~1")},
                      NumberCase{"tab", "41.5\t", false, QStringLiteral("41.5 ")},
                      NumberCase{"line_break_of_two_bytes", "41\r\n.5", false, QStringLiteral("41  .5")},
                      NumberCase{"lone_line_feed", "41\n.5", false, QStringLiteral("41  .5")},
                      NumberCase{"other_control_byte", QByteArray("4\x01" "1"), false, QStringLiteral("4\x01" "1")},
                      NumberCase{"delete_byte", "4\x7f" "1", false, QStringLiteral("4\x7f" "1")},
                      NumberCase{"byte_of_the_code_page", "4\xb7" "1", false, QStringLiteral("4\u00b7" "1")},
                      NumberCase{"code_page_byte_past_latin1", "4\x80" "1", false, QStringLiteral("4\u20ac" "1")},
                      NumberCase{"utf8_plain", "41.5", true, QStringLiteral("41.5"), "\xef\xbb\xbf"},
                      NumberCase{"utf8_past_ascii", "4\xc2\xb7" "1", false, QStringLiteral("4\u00b7" "1"), "\xef\xbb\xbf"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
