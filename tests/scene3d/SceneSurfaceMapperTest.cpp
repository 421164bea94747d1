// The layer's own perspective draw of its surface: how near it comes to QPainter's, and that
// passing over the surface's plain fill changes no pixel.

#include "tools/harness/SceneFixture.h"

#include "toolkit/scene3d/SurfaceMapper.h"

#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace tk;
using namespace tk::test;

namespace {

constexpr std::uint32_t Grey = 0xFF696969U;

struct Pose {
    const char* name;
    std::array<QPointF, 4> corners;
};

// Quads as a tilted, spun, shrunk or enlarged layer projects, each convex and clockwise.
const Pose Poses[] = {
    {"facing, about one texel per pixel", {QPointF(40.3, 30.7), QPointF(342.1, 30.7), QPointF(342.1, 292.4), QPointF(40.3, 292.4)}},
    {"tilted back: a trapezoid", {QPointF(110.2, 40.6), QPointF(300.9, 40.6), QPointF(380.4, 280.3), QPointF(20.8, 280.3)}},
    {"tilted and spun", {QPointF(150.5, 20.2), QPointF(370.7, 110.9), QPointF(260.1, 290.6), QPointF(30.3, 170.4)}},
    {"far away: several texels per pixel", {QPointF(170.5, 120.5), QPointF(240.2, 125.1), QPointF(236.9, 181.7), QPointF(168.1, 176.3)}},
    {"near: enlarged past the target's edges", {QPointF(-150.0, -90.0), QPointF(560.0, -40.0), QPointF(520.0, 430.0), QPointF(-120.0, 400.0)}},
};

QImage target(std::uint32_t colour = Grey)
{
    QImage image(400, 320, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Squares of 6 texels in two colours far apart, so that any shift of the sampling shows.
QImage checkerboard()
{
    QImage surface(240, 180, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < surface.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(surface.scanLine(y));
        for (int x = 0; x < surface.width(); ++x)
            row[x] = ((x / 6 + y / 6) % 2) ? 0xFF00FF00U : 0xFF2010A0U;
    }
    return surface;
}

// The layer's kind of surface: the grey fill with a red anti-aliased track line across it.
QImage surfaceWithLine()
{
    QImage surface(240, 180, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Grey);
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(255, 0, 0), 3));
    QPolygonF line;
    for (int i = 0; i <= 200; ++i) {
        const double t = i / 200.0;
        line << QPointF(120 + 100 * std::sin(t * 7) * std::cos(t * 2), 90 + 75 * std::sin(t * 5 + 1));
    }
    painter.drawPolyline(line);
    return surface;
}

void drawWithQPainter(QImage& into, const QImage& surface, const std::array<QPointF, 4>& corners, double opacity)
{
    const QPolygonF from({QPointF(0, 0), QPointF(surface.width(), 0), QPointF(surface.width(), surface.height()),
                          QPointF(0, surface.height())});
    QTransform transform;
    ASSERT_TRUE(QTransform::quadToQuad(from, QPolygonF({corners[0], corners[1], corners[2], corners[3]}), transform));
    QPainter painter(&into);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setTransform(transform);
    painter.setOpacity(opacity);
    painter.drawImage(QPointF(0, 0), surface);
}

int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

struct Agreement {
    int differing = 0;  // pixels more than 2 apart in some channel
    int changed = 0;    // pixels either draw changed from the target's colour
};

Agreement compare(const QImage& a, const QImage& b, std::uint32_t background)
{
    Agreement result;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (p != background || q != background)
                ++result.changed;
            if (channelDifference(p, q) > 2)
                ++result.differing;
        }
    }
    return result;
}

// The occupancy of a whole surface, as the layer keeps it.
SurfaceOccupancy occupancyOf(const QImage& surface, std::uint32_t fill)
{
    SurfaceOccupancy occupancy;
    occupancy.update(surface, fill, surface.rect());
    return occupancy;
}

} // namespace

TEST(SceneSurfaceMapper, agrees_with_qpainters_perspective_draw_but_for_a_few_edge_pixels)
{
    const QImage surface = checkerboard();
    for (const double opacity : {1.0, 0.5}) {
        for (const Pose& pose : Poses) {
            SCOPED_TRACE(std::string(pose.name) + (opacity < 1 ? ", half opacity" : ""));
            QImage ours = target(), theirs = target();
            drawWithQPainter(theirs, surface, pose.corners, opacity);
            const std::int64_t mapped = drawSurface(ours, surface, {.corners = pose.corners, .opacity = float(opacity)});
            const Agreement a = compare(ours, theirs, Grey);
            ASSERT_GT(a.changed, 1000) << "the quad should cover a good part of the target";
            EXPECT_GT(mapped, a.changed * 9 / 10);
            // The two rasterise the quad's outline a little differently, so a few pixels on its
            // edges may differ; inside, every pixel is within 2 in every channel.
            EXPECT_LE(a.differing, 30) << a.differing << " of " << a.changed << " pixels differ";
        }
    }
}

TEST(SceneSurfaceMapper, pixels_off_the_quad_are_left_alone)
{
    QImage ours = target(0xFF123456U);
    const Pose& pose = Poses[1];
    drawSurface(ours, checkerboard(), {.corners = pose.corners});
    // Corners of the target lie outside the trapezoid.
    for (const QPoint p : {QPoint(2, 2), QPoint(397, 2), QPoint(2, 317), QPoint(397, 317), QPoint(200, 20), QPoint(10, 200)})
        EXPECT_EQ(ours.pixel(p), 0xFF123456U) << p.x() << ", " << p.y();
}

TEST(SceneSurfaceMapper, passing_over_the_plain_fill_gives_the_same_image_as_mapping_every_pixel)
{
    const QImage surface = surfaceWithLine();
    const SurfaceOccupancy occupancy = occupancyOf(surface, Grey);
    for (const Pose& pose : Poses) {
        SCOPED_TRACE(pose.name);
        QImage everyPixel = target(), skipping = target();
        const std::int64_t all = drawSurface(everyPixel, surface, {.corners = pose.corners});
        const std::int64_t some = drawSurface(skipping, surface, {.corners = pose.corners, .untouchedTarget = Grey, .occupancy = &occupancy});
        EXPECT_TRUE(skipping == everyPixel) << "the images differ";
        EXPECT_LT(some, all / 2) << "most of the surface is the plain fill and should be passed over";
        EXPECT_GT(some, 0) << "the line is drawn";
    }
}

TEST(SceneSurfaceMapper, every_pixel_is_mapped_unless_the_fill_would_change_nothing)
{
    const QImage surface = surfaceWithLine();
    const SurfaceOccupancy occupancy = occupancyOf(surface, Grey);
    const Pose& pose = Poses[2];
    QImage reference = target();
    const std::int64_t all = drawSurface(reference, surface, {.corners = pose.corners});
    struct Row {
        const char* name;
        SurfaceDraw draw;
        std::uint32_t background;
    };
    const Row rows[] = {
        {"opacity below 1", {.corners = pose.corners, .opacity = 0.75f, .untouchedTarget = Grey, .occupancy = &occupancy}, Grey},
        {"a modulation other than white", {.corners = pose.corners, .modulation = 0xFFFF8040U, .untouchedTarget = Grey, .occupancy = &occupancy}, Grey},
        {"a target holding another colour", {.corners = pose.corners, .untouchedTarget = 0xFF000000U, .occupancy = &occupancy}, 0xFF000000U},
        {"a target already drawn on", {.corners = pose.corners, .untouchedTarget = std::nullopt, .occupancy = &occupancy}, Grey},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SurfaceDraw plain = row.draw;
        plain.untouchedTarget = std::nullopt;
        plain.occupancy = nullptr;
        QImage skipping = target(row.background), everyPixel = target(row.background);
        EXPECT_EQ(drawSurface(skipping, surface, row.draw), all) << "the full path maps every pixel";
        drawSurface(everyPixel, surface, plain);
        EXPECT_TRUE(skipping == everyPixel) << "the images differ";
    }

    // A translucent fill is never passed over, even over a target of the same colour.
    QImage translucent(240, 180, QImage::Format_ARGB32_Premultiplied);
    translucent.fill(0x80343434U);
    const SurfaceOccupancy translucentOccupancy = occupancyOf(translucent, 0x80343434U);
    QImage into = target(0x80343434U);
    EXPECT_EQ(drawSurface(into, translucent, {.corners = pose.corners, .untouchedTarget = 0x80343434U, .occupancy = &translucentOccupancy}), all);
}

TEST(SceneSurfaceMapper, opacity_and_modulation_scale_the_channels)
{
    QImage surface(60, 40, QImage::Format_ARGB32_Premultiplied);
    surface.fill(0xFFFFFFFFU);
    const std::array<QPointF, 4> corners{QPointF(0, 0), QPointF(60, 0), QPointF(60, 40), QPointF(0, 40)};
    QImage black(60, 40, QImage::Format_ARGB32_Premultiplied);
    black.fill(0xFF000000U);
    drawSurface(black, surface, {.corners = corners, .opacity = 0.5f});
    EXPECT_NEAR(qRed(black.pixel(30, 20)), 128, 1);
    EXPECT_NEAR(qBlue(black.pixel(30, 20)), 128, 1);

    black.fill(0xFF000000U);
    drawSurface(black, surface, {.corners = corners, .modulation = 0xFFFF8000U});
    EXPECT_EQ(qRed(black.pixel(30, 20)), 255);
    EXPECT_NEAR(qGreen(black.pixel(30, 20)), 128, 1);
    EXPECT_EQ(qBlue(black.pixel(30, 20)), 0);
}

TEST(SceneSurfaceMapper, occupancy_follows_the_repainted_part_only)
{
    QImage surface(100, 60, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Grey);
    SurfaceOccupancy occupancy = occupancyOf(surface, Grey);
    EXPECT_TRUE(occupancy.holdsOnlyFill(0, 0, 99, 59));

    surface.setPixel(41, 22, 0xFFFF0000U);
    occupancy.update(surface, Grey, QRect(40, 20, 5, 5));
    EXPECT_FALSE(occupancy.holdsOnlyFill(0, 0, 99, 59));
    EXPECT_FALSE(occupancy.holdsOnlyFill(41, 22, 41, 22));
    EXPECT_TRUE(occupancy.holdsOnlyFill(0, 0, 35, 59)) << "blocks left of the dot hold only the fill";
    EXPECT_TRUE(occupancy.holdsOnlyFill(48, 0, 99, 59)) << "blocks right of the dot hold only the fill";
    EXPECT_TRUE(occupancy.holdsOnlyFill(-10, -10, -1, -1)) << "nothing of the surface is asked about";

    // A change outside the part given is not looked at: only the repainted part is.
    surface.setPixel(90, 50, 0xFFFF0000U);
    occupancy.update(surface, Grey, QRect(40, 20, 5, 5));
    EXPECT_TRUE(occupancy.holdsOnlyFill(88, 48, 99, 59));

    surface.setPixel(41, 22, Grey);
    occupancy.update(surface, Grey, QRect(0, 0, 100, 60));
    EXPECT_TRUE(occupancy.holdsOnlyFill(0, 0, 60, 40)) << "the dot painted over again";
    EXPECT_FALSE(occupancy.holdsOnlyFill(88, 48, 99, 59));

    // Another fill colour makes every block be looked at again.
    occupancy.update(surface, 0xFF000000U, QRect(0, 0, 1, 1));
    EXPECT_FALSE(occupancy.holdsOnlyFill(0, 0, 10, 10));
}

TEST(SceneSurfaceMapper, occupancy_marks_exactly_the_blocks_holding_other_texels_up_to_the_cut_edges)
{
    // 4 x 4 blocks over a surface whose sides are no multiple of 4: the last column and row of
    // blocks are cut short. Each dot must mark its own block and no other.
    QImage surface(103, 61, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Grey);
    std::vector<QPoint> dots = {{0, 0}, {3, 3}, {4, 0}, {57, 30}, {99, 5}, {102, 5}, {102, 60}, {50, 60}, {0, 59}};
    for (const QPoint d : dots)
        surface.setPixel(d, 0xFF0000FFU);
    const auto check = [&](const SurfaceOccupancy& occupancy, const char* when) {
        SCOPED_TRACE(when);
        for (int top = 0; top < surface.height(); top += 4) {
            for (int left = 0; left < surface.width(); left += 4) {
                bool dotted = false;
                for (const QPoint d : dots)
                    dotted = dotted || (d.x() / 4 == left / 4 && d.y() / 4 == top / 4);
                EXPECT_EQ(occupancy.holdsOnlyFill(left, top, left + 3, top + 3), !dotted) << "block at " << left << ", " << top;
            }
        }
    };
    SurfaceOccupancy occupancy = occupancyOf(surface, Grey);
    check(occupancy, "whole surface");
    // A repainted part that starts and ends inside blocks and reaches the cut edges.
    surface.setPixel(102, 60, Grey);
    surface.setPixel(101, 56, 0xFF0000FFU);
    dots[6] = {101, 56};
    occupancy.update(surface, Grey, QRect(98, 55, 5, 6));
    check(occupancy, "after a part at the corner");
}

TEST(SceneSurfaceMapper, a_layer_drawn_after_another_covers_it_with_its_fill)
{
    // The second layer's fill has the background's colour, but the frame no longer holds only
    // the background where the first layer was drawn: its fill must still be drawn there.
    registerSceneTestClasses();
    TComponent owner;
    const char* text = R"(object V: TViewport3D
  Width = 888
  Height = 616
  Color = claDimgray
  object Below: TLayer3D
    Width = 6
    Height = 4
    RotationAngle.X = -20
    Fill.Kind = bkSolid
    Fill.Color = claDimgray
    object B: TSolidTestControl
      Align = alContents
    end
  end
  object Above: TLayer3D
    Width = 4
    Height = 3
    RotationAngle.X = -20
    Position.Z = -0.5
    Fill.Kind = bkSolid
    Fill.Color = claDimgray
  end
end
)";
    auto* view = dynamic_cast<TViewport3D*>(Loader::createTree(readObjectText(QString::fromUtf8(text)), LoadContext{{}, &owner}));
    ASSERT_TRUE(view);
    const QImage frame = view->frame();
    const auto bright = boundingBox(frame, isBright);
    ASSERT_TRUE(bright.has_value()) << "the lower layer shows around the upper one";
    const QPoint centre = bright->center();
    EXPECT_EQ(frame.pixel(centre), Background) << "the upper layer's fill covers the lower layer";
    EXPECT_TRUE(isBright(frame.pixel(bright->left() + 3, centre.y())));
}
