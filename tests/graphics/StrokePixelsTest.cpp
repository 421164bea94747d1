// The track's stroke against Qt's own stroke of the same figure as one polyline (square ends,
// mitred corners with the same limit, anti-aliased): whatever the figure's shape, no pixel may
// differ by more than 2 in any channel.
#include "toolkit/graphics/PathFit.h"
#include "toolkit/graphics/PathPainter.h"
#include "toolkit/graphics/StrokeThreads.h"

#include "PathTestHelpers.h"
#include "SampleTrack.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tk::test {
namespace {

constexpr int kSurfaceW = 898;
constexpr int kSurfaceH = 781;
const QPointF kShapeAt(38, 25); // where the track shape lies on the layer surface
constexpr QRgb kSurface = 0xFF696969U;

QImage blankSurface()
{
    QImage image(kSurfaceW, kSurfaceH, QImage::Format_ARGB32_Premultiplied);
    image.fill(kSurface);
    return image;
}

QImage strokedByUs(const PathData& fitted, AlphaColor color, float thickness)
{
    QImage image = blankSurface();
    QPainter painter(&image);
    painter.setClipRect(QRect(0, 0, kSurfaceW, kSurfaceH));
    strokePath(painter, fitted, kShapeAt, color, thickness, 1.0f);
    return image;
}

// Qt strokes the whole figure at once: one outline, filled with the non-zero rule.
void strokeWithQt(QPainter& painter, const PathData& fitted, AlphaColor color, float thickness)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(toQColor(color), thickness, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setMiterLimit(5.0); // a miter length of 10 widths, counted from the corner's edge
    painter.setPen(pen);
    std::vector<QPointF> line;
    for (const PathPoint& p : fitted.points())
        line.push_back(QPointF(p.x, p.y) + kShapeAt);
    painter.drawPolyline(line.data(), static_cast<int>(line.size()));
}

QImage strokedByQt(const PathData& fitted, AlphaColor color, float thickness)
{
    QImage image = blankSurface();
    QPainter painter(&image);
    strokeWithQt(painter, fitted, color, thickness);
    return image;
}

struct Difference {
    int largest = 0;
    int pixels = 0; // pixels differing at all
    int x = -1;
    int y = -1;
};

Difference compare(const QImage& a, const QImage& b)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (p == q)
                continue;
            ++d.pixels;
            const int m = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (m > d.largest) {
                d.largest = m;
                d.x = x;
                d.y = y;
            }
        }
    }
    return d;
}

// Track points (x, y as the load makes them: lon, lat) stretched over the shape as it does.
PathData fitted(const std::vector<PointF>& track, float thickness = 3.0f)
{
    PathData data;
    for (std::size_t i = 0; i < track.size(); ++i) {
        if (i == 0)
            data.moveTo(track[i]);
        else
            data.lineTo(track[i]);
    }
    return fitPathToSize(data, 821, 731, thickness);
}

std::vector<PointF> pointsOf(const PathData& data)
{
    std::vector<PointF> out;
    for (const PathPoint& p : data.points())
        out.push_back(p.point());
    return out;
}

std::vector<PointF> doubledBack(int n)
{
    std::vector<PointF> out;
    for (int i = 0; i < n; ++i)
        out.push_back(i % 2 == 0 ? PointF{-3.70f, 40.40f} : PointF{-3.65f, 40.43f});
    return out;
}

std::vector<PointF> randomPoints(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    std::vector<PointF> out;
    for (int i = 0; i < n; ++i)
        out.push_back({u(random), u(random)});
    return out;
}

// A track sampled far more densely than the pixels: many points per pixel along a smooth loop.
std::vector<PointF> denseLoop(int n)
{
    std::vector<PointF> out;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;
        out.push_back({float(-3.7 + 0.05 * std::sin(t * 40.0) + 0.02 * t),
                       float(40.4 + 0.03 * std::cos(t * 31.0) + 0.01 * t)});
    }
    return out;
}

// A jittery walk: short steps in any direction, as a receiver standing still records them.
std::vector<PointF> jitteryWalk(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> step(0.0f, 1.0f);
    std::vector<PointF> out;
    float x = 0, y = 0;
    for (int i = 0; i < n; ++i) {
        x += step(random);
        y += step(random);
        out.push_back({x, y});
    }
    return out;
}

// Sharp turns on both sides of the miter limit, a full reversal, and nearly straight corners.
std::vector<PointF> sharpTurns()
{
    return {{0, 0}, {10, 0}, {0, 0.5f}, {10, 1.2f}, {0, 1.21f}, {10, 2}, {10, 5}, {10.0001f, 8},
            {10, 11}, {0, 11}, {10, 11}, {5, 14}, {5.5f, 14.01f}, {6, 14}};
}

std::vector<PointF> gpxTrack(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression trkpt(QStringLiteral("<trkpt lat=\"([^\"]+)\" lon=\"([^\"]+)\""));
    std::vector<PointF> out;
    for (auto it = trkpt.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out.push_back({m.captured(2).toFloat(), m.captured(1).toFloat()});
    }
    return out;
}

const QString kSamples = QStringLiteral(FIXTURE_DIR "/../../Samples/");

struct Row {
    const char* name;
    std::function<std::vector<PointF>()> track;
    float thickness;
};

class StrokePixels : public ::testing::TestWithParam<Row> {};

// Long figures are stroked in parts on several threads; here even the short ones are, in as
// many parts as the test asks for whatever the machine's cores, by runs of pieces or by bands of
// rows as it asks.
class StrokedInParts {
public:
    StrokedInParts(int parts, StrokeSplit split)
        : m_before(strokeThreading())
    {
        setStrokeThreading({1, parts, split});
    }
    ~StrokedInParts() { setStrokeThreading(m_before); }
    StrokedInParts(const StrokedInParts&) = delete;
    StrokedInParts& operator=(const StrokedInParts&) = delete;

private:
    StrokeThreading m_before;
};

const std::pair<int, StrokeSplit> kPartings[] = {{1, StrokeSplit::Runs}, {3, StrokeSplit::Runs},
                                                 {8, StrokeSplit::Runs},    {3, StrokeSplit::Bands},
                                                 {8, StrokeSplit::Bands}};

TEST_P(StrokePixels, match_qts_stroke_of_the_whole_figure)
{
    const Row& row = GetParam();
    const std::vector<PointF> track = row.track();
    ASSERT_GE(track.size(), 2U);
    const PathData path = fitted(track, row.thickness);
    const QImage qts = strokedByQt(path, 0xFFFF0000U, row.thickness);
    // 1: as the figures of the tests are stroked by default, on the painting thread.
    for (const auto& [parts, split] : kPartings) {
        std::optional<StrokedInParts> inParts;
        if (parts > 1)
            inParts.emplace(parts, split);
        const QImage ours = strokedByUs(path, 0xFFFF0000U, row.thickness);
        const Difference d = compare(ours, qts);
        const char* by = parts == 1 ? "" : split == StrokeSplit::Bands ? " (bands of rows)" : " (runs)";
        EXPECT_LE(d.largest, 2) << "in " << parts << " parts" << by << ": " << d.pixels << " pixels differ, most at "
                                << d.x << "," << d.y << ": ours " << std::hex << ours.pixel(d.x, d.y) << ", Qt's "
                                << qts.pixel(d.x, d.y);
        EXPECT_NE(ours.pixel(qRound(kShapeAt.x() + path.points()[0].x), qRound(kShapeAt.y() + path.points()[0].y)),
                  kSurface)
            << "the track is drawn at all, in " << parts << " parts" << by;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, StrokePixels,
    ::testing::Values(
        Row{"the_stored_sample_track", [] { return pointsOf(sampleTrack()); }, 3.0f},
        Row{"the_stored_sample_track_ten_wide", [] { return pointsOf(sampleTrack()); }, 10.0f},
        Row{"a_short_walk", [] { return gpxTrack(kSamples + "paseo_corto.gpx"); }, 3.0f},
        Row{"a_track_without_elevations", [] { return gpxTrack(kSamples + "sin_elevacion.gpx"); }, 3.0f},
        Row{"a_long_bike_ride", [] { return gpxTrack(kSamples + "ruta_bici_larga.gpx"); }, 3.0f},
        Row{"a_track_doubling_back_on_itself", [] { return doubledBack(400); }, 3.0f},
        Row{"a_track_doubling_back_one_wide", [] { return doubledBack(401); }, 1.0f},
        Row{"random_points", [] { return randomPoints(300, 7); }, 3.0f},
        Row{"random_points_seven_wide", [] { return randomPoints(120, 11); }, 7.0f},
        Row{"a_loop_sampled_far_below_a_pixel", [] { return denseLoop(20000); }, 3.0f},
        Row{"a_jittery_walk", [] { return jitteryWalk(1500, 3); }, 3.0f},
        Row{"sharp_turns_and_a_reversal", [] { return sharpTurns(); }, 3.0f},
        Row{"sharp_turns_half_a_pixel_wide", [] { return sharpTurns(); }, 0.5f}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// The surface may be drawn at twice the pixels (a HiDPI screen) or through any affine transform:
// the stroke then follows the transform as Qt's does, edges and width alike.
TEST(StrokePixelsTransformed, match_qts_stroke_at_twice_the_pixels_and_turned)
{
    const PathData path = fitted(randomPoints(60, 5));
    struct Case {
        const char* name;
        qreal pixelRatio;
        QTransform transform;
    };
    for (const Case& c : {Case{"twice the pixels", 2.0, QTransform()},
                          Case{"turned and squeezed", 1.0, QTransform().rotate(20).scale(0.8, 0.5)}}) {
        auto draw = [&](bool ours) {
            QImage image(int(kSurfaceW * c.pixelRatio), int(kSurfaceH * c.pixelRatio),
                         QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.pixelRatio);
            image.fill(kSurface);
            QPainter painter(&image);
            painter.setTransform(c.transform);
            if (ours)
                strokePath(painter, path, kShapeAt, 0xFFFF0000U, 3.0f, 1.0f);
            else
                strokeWithQt(painter, path, 0xFFFF0000U, 3.0f);
            return image;
        };
        const QImage qts = draw(false);
        for (const auto& [parts, split] : {std::pair{1, StrokeSplit::Runs}, std::pair{4, StrokeSplit::Runs},
                                           std::pair{4, StrokeSplit::Bands}}) {
            std::optional<StrokedInParts> inParts;
            if (parts > 1)
                inParts.emplace(parts, split);
            const Difference d = compare(draw(true), qts);
            EXPECT_LE(d.largest, 2) << c.name << ", in " << parts << " parts"
                                    << (split == StrokeSplit::Bands ? " (bands of rows)" : "") << ": " << d.pixels
                                    << " pixels differ, most at " << d.x << "," << d.y;
        }
    }
}

} // namespace
} // namespace tk::test
