// Every file of the shared corpus of real GPX files (written by devices, web services and other
// programs), loaded through the real window. The point count must equal the number of track
// point start tags outside comments, counted here by a pattern of its own; every point must
// hold the values an XML reader finds for it, and every point must reach the track shape.
#include "ProgramFixture.h"
#include "TrackRecord.h"

#include "toolkit/controls/Button.h"
#include "toolkit/controls/Label.h"
#include "toolkit/data/ClientDataSet.h"
#include "toolkit/shapes/Path.h"
#include "tools/harness/WindowDriver.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>
#include <vector>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Track point start tags outside comments: "<trkpt" or "<prefix:trkpt" and a blank.
int startTagsOutsideComments(const QByteArray& bytes)
{
    QString text = QString::fromLatin1(bytes);
    text.remove(QRegularExpression(QStringLiteral("<!--(.*?-->|.*)"),
                                   QRegularExpression::DotMatchesEverythingOption));
    static const QRegularExpression start(QStringLiteral("<([A-Za-z_][A-Za-z0-9_.\\-]*:)?trkpt[ \\t\\r\\n]"));
    return static_cast<int>(text.count(start));
}

std::optional<double> numberOf(QStringView text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    EXPECT_TRUE(ok) << text.toString().toStdString();
    return v;
}

// The track points as an XML reader sees them: lat and lon attributes, the text of the first
// ele of the point and of the first time after it (both with the point's prefix).
std::vector<TrackRecord> pointsReadAsXml(const QByteArray& bytes)
{
    std::vector<TrackRecord> out;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"trkpt")
            continue;
        const QString prefix = xml.prefix().isEmpty() ? QString() : xml.prefix().toString() + QLatin1Char(':');
        const QString eleName = prefix + QStringLiteral("ele");
        const QString timeName = prefix + QStringLiteral("time");
        TrackRecord point;
        point.lat = numberOf(xml.attributes().value(QStringLiteral("lat")));
        point.lon = numberOf(xml.attributes().value(QStringLiteral("lon")));
        bool haveEle = false;
        bool haveTime = false;
        for (int depth = 1; depth > 0 && !xml.atEnd();) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                --depth;
            } else if (token == QXmlStreamReader::StartElement) {
                if (!haveEle && xml.qualifiedName() == eleName) {
                    haveEle = true;
                    point.ele = numberOf(xml.readElementText(QXmlStreamReader::IncludeChildElements));
                } else if (!haveTime && xml.qualifiedName() == timeName) {
                    haveTime = true;
                    point.time = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().left(30);
                } else {
                    ++depth;
                }
            }
        }
        out.push_back(point);
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

bool near(const std::optional<double>& a, const std::optional<double>& b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    return std::abs(*a - *b) <= 1e-12 * std::max(1.0, std::abs(*b));
}

class RealGpx : public ProgramTest {};

TEST_F(RealGpx, every_file_gives_every_track_point_with_its_own_values_and_draws_it)
{
    const QDir corpus(QStringLiteral(REALGPX_DIR));
    const QStringList names = corpus.entryList({QStringLiteral("*.gpx")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        GTEST_SKIP() << "the shared GPX corpus is not beside the project";

    int withPoints = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = corpus.filePath(name);
        const QByteArray bytes = fileBytes(path);
        const int expected = startTagsOutsideComments(bytes);

        answerer->chooseFile(path);
        driver::click(*window, *window->Button4);

        EXPECT_TRUE(answerer->messages().isEmpty()) << answerer->messages().join(u'|').toStdString();
        EXPECT_EQ(window->pointCount(), expected);
        EXPECT_EQ(window->lblNumPuntos->text(), QString::number(expected) + QStringLiteral(" puntos."));

        const std::vector<TrackRecord> records = recordsOf(*window->_ClientDataSet1);
        const std::vector<TrackRecord> xml = pointsReadAsXml(bytes);
        ASSERT_EQ(records.size(), static_cast<std::size_t>(expected));
        ASSERT_EQ(xml.size(), records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            const TrackRecord& r = records[i];
            ASSERT_TRUE(near(r.lat, xml[i].lat) && near(r.lon, xml[i].lon) && near(r.ele, xml[i].ele)
                        && r.time == xml[i].time)
                << "point " << i << ": " << ::testing::PrintToString(r) << " read, "
                << ::testing::PrintToString(xml[i]) << " written";
            ASSERT_TRUE(r.lat && r.lon) << "point " << i;
        }
        // Every point has both coordinates, so every one of them reaches the track shape.
        EXPECT_EQ(window->Path1->data().count(), records.size());
        withPoints += expected > 0;
    }
    EXPECT_GE(withPoints, 20);
}

} // namespace
