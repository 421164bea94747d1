// The 3D line grid: which lines it has, their colours, and how they show in a frame.

#include "tools/harness/SceneFixture.h"

#include "toolkit/scene3d/GridLine.h"
#include "toolkit/scene3d/math/Camera3D.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace tk;
using namespace tk::test;

namespace {

bool isParallelToY(const GridLine& l) { return l.from.x() == l.to.x(); }

// One channel of a colour laid over another with the given alpha, as the blend computes it.
double blended(int below, int above, int alpha)
{
    return below + (above - below) * alpha / 255.0;
}

} // namespace

TEST(SceneGrid, stored_grid_has_149_lines_each_way_all_marks)
{
    Scene scene;
    const std::vector<GridLine> lines = scene.grid->lines();
    std::set<float> xs, ys;
    int alongY = 0, alongX = 0;
    for (const GridLine& l : lines) {
        EXPECT_EQ(l.color, 0xA0505050U);
        EXPECT_EQ(l.from.z(), 0);
        EXPECT_EQ(l.to.z(), 0);
        if (isParallelToY(l)) {
            ++alongY;
            xs.insert(l.from.x());
            EXPECT_EQ(l.from.y(), -75);
            EXPECT_EQ(l.to.y(), 75);
        } else {
            ++alongX;
            ys.insert(l.from.y());
            EXPECT_EQ(l.from.x(), -75);
            EXPECT_EQ(l.to.x(), 75);
        }
    }
    // 149 places each way, from -74 to 74; the line at 0 is drawn twice.
    EXPECT_EQ(xs.size(), 149u);
    EXPECT_EQ(ys.size(), 149u);
    EXPECT_EQ(*xs.begin(), -74);
    EXPECT_EQ(*xs.rbegin(), 74);
    EXPECT_EQ(*ys.begin(), -74);
    EXPECT_EQ(*ys.rbegin(), 74);
    EXPECT_EQ(alongY, 150);
    EXPECT_EQ(alongX, 150);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const GridLine& l) { return isParallelToY(l) && l.from.x() == 0; }), 2);
}

TEST(SceneGrid, line_colour_rules)
{
    struct Row {
        const char* name;
        float width;
        float frequency;
        float marks;
        AlphaColor lineColor;
        float opacity;
        // Offset of a line parallel to y, and the colour expected there.
        float offset;
        AlphaColor expected;
    };
    const Row rows[] = {
        {"whole offset, whole multiple of marks", 10, 1, 2, 0x50505050U, 1, 4, 0xA0505050U},
        {"whole offset, not a multiple of marks", 10, 1, 2, 0x50505050U, 1, 3, 0x50505050U},
        {"offset that is not whole", 10, 0.5f, 1, 0x50505050U, 1, 1.5f, 0x50505050U},
        {"mark alpha replaces even an opaque colour", 10, 1, 1, 0xFF102030U, 1, 2, 0xA0102030U},
        {"opacity scales the mark alpha, cut", 10, 1, 1, 0x50505050U, 0.5f, 2, 0x50505050U},
        {"opacity scales the plain alpha, cut", 10, 1, 2, 0x51505050U, 0.5f, 1, 0x28505050U},
        {"zero marks: no line is a mark", 10, 1, 0, 0x50505050U, 1, 2, 0x50505050U},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<GridLine> lines = gridLines(row.width, row.width, row.frequency, row.marks, row.lineColor, row.opacity);
        const auto it = std::find_if(lines.begin(), lines.end(),
                                     [&](const GridLine& l) { return isParallelToY(l) && l.from.x() == row.offset; });
        ASSERT_NE(it, lines.end());
        EXPECT_EQ(it->color, row.expected);
    }
}

TEST(SceneGrid, line_counts_follow_size_and_spacing)
{
    struct Row {
        const char* name;
        float width;
        float height;
        float frequency;
        std::size_t alongY;
        std::size_t alongX;
    };
    const Row rows[] = {
        {"a line exactly at the edge is left out", 4, 4, 1, 4, 4},
        {"half spacing", 4, 2, 0.5f, 8, 4},
        {"uneven sizes", 5, 3, 1, 6, 4},
        {"spacing wider than the grid gives the centre lines only", 2, 2, 5, 2, 2},
        {"no spacing gives no lines", 4, 4, 0, 0, 0},
        {"a negative spacing gives no lines", 4, 4, -1, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<GridLine> lines = gridLines(row.width, row.height, row.frequency, 1, 0x50505050U, 1);
        const auto alongY = static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), isParallelToY));
        EXPECT_EQ(alongY, row.alongY);
        EXPECT_EQ(lines.size() - alongY, row.alongX);
    }
}

TEST(SceneGrid, lines_change_with_the_settings)
{
    Scene scene;
    scene.grid->setFrequency(2);
    EXPECT_EQ(scene.grid->lines().size(), 2u * 38 * 2) << "d = 0, 2, ... 74";
    scene.grid->setWidth(10);
    scene.grid->setHeight(10);
    EXPECT_EQ(scene.grid->lines().size(), 2u * 3 * 2);
    scene.grid->setLineColor(0x20FF0000U);
    scene.grid->setMarks(4);
    for (const GridLine& l : scene.grid->lines()) {
        const float offset = std::abs(isParallelToY(l) ? l.from.x() : l.from.y());
        EXPECT_EQ(l.color, offset == 0 || offset == 4 ? 0xA0FF0000U : 0x20FF0000U) << offset;
    }
}

TEST(SceneGrid, a_grid_line_blends_over_the_background)
{
    Scene scene;
    const QImage image = scene.render();
    // The grid's line x = 3 of the layer, at the height of the layer's centre.
    const Matrix3D toScene = scene.grid->worldMatrix();
    const Camera3D camera = Camera3D::designCamera();
    const auto onLine = camera.projectToView(toScene.mapPoint({3, 0.5f, 0}), 888, 616);
    const auto between = camera.projectToView(toScene.mapPoint({3.5f, 0.5f, 0}), 888, 616);
    ASSERT_TRUE(onLine && between);
    const int y = int(onLine->y);
    const int x = int(std::floor(onLine->x));
    int darkest = 255;
    for (int dx = -1; dx <= 1; ++dx) {
        const QRgb p = image.pixel(x + dx, y);
        EXPECT_EQ(qRed(p), qGreen(p));
        EXPECT_EQ(qGreen(p), qBlue(p));
        darkest = std::min(darkest, qGreen(p));
    }
    // The line is one pixel wide and anti-aliased: the pixel it crosses most gets at least half
    // of the colour $A0505050 over the grey.
    const double full = blended(0x69, 0x50, 0xA0);
    EXPECT_GE(darkest, std::floor(full) - 1);
    EXPECT_LE(darkest, blended(0x69, 0x50, 0x50) + 1);
    // Halfway to the next line the background shows untouched.
    EXPECT_EQ(image.pixel(int(between->x), int(between->y)), Background);
}

TEST(SceneGrid, start_picture_grid_covers_the_whole_view)
{
    Scene scene;
    const QImage image = scene.render();
    // Every part of the view is crossed by grid lines, about 37 pixels apart: each row of a
    // sample of rows has darker pixels at least every 60 pixels across.
    for (int y = 20; y < 616; y += 97) {
        SCOPED_TRACE(y);
        int lastDark = -1, widestGap = 0;
        for (int x = 0; x < 888; ++x) {
            if (qGreen(image.pixel(x, y)) < 0x69) {
                widestGap = std::max(widestGap, x - lastDark);
                lastDark = x;
            }
        }
        widestGap = std::max(widestGap, 888 - lastDark);
        EXPECT_LT(widestGap, 60);
    }
}

TEST(SceneGrid, lines_passing_behind_the_camera_are_cut_before_projection)
{
    // A floor below the camera reaching far behind it: its lines along the line of sight pass
    // behind the camera. Cut at the near plane, they stay below the horizon; projected whole,
    // their far ends would land mirrored in the upper part of the view.
    registerSceneTestClasses();
    TComponent owner;
    const char* text = R"(object V: TViewport3D
  Width = 888
  Height = 616
  Color = claDimgray
  object G: TGrid3D
    Width = 150
    Height = 150
    Position.Y = 3
    RotationAngle.X = 90
    Marks = 1
    Frequency = 1
    LineColor = xFF000000
  end
end
)";
    auto* view = dynamic_cast<TViewport3D*>(Loader::createTree(readObjectText(QString::fromUtf8(text)), LoadContext{{}, &owner}));
    ASSERT_TRUE(view);
    const QImage& frame = view->frame();
    const auto drawn = boundingBox(frame, [](QRgb p) { return p != Background; });
    ASSERT_TRUE(drawn) << "the floor should show";
    // The horizon lies about 270 pixels above the centre, where the camera's 20 degree downward
    // look puts it; nothing of the floor may show above it.
    EXPECT_GT(drawn->top(), 20);
    EXPECT_EQ(drawn->bottom(), 615) << "the floor runs down to the bottom of the view";
}

TEST(SceneGrid, grid_turns_with_the_layer)
{
    Scene scene;
    scene.write(*scene.layer, u"RotationAngle.Z", 90);
    // The grid's own x axis now points down the screen.
    const Matrix3D m = scene.grid->worldMatrix();
    const Vector3D x = m.mapVector({1, 0, 0});
    const Vector3D expected = scene.layer->worldMatrix().mapVector({1, 0, 0});
    EXPECT_NEAR(x.x(), expected.x(), 1e-6f);
    EXPECT_NEAR(x.y(), expected.y(), 1e-6f);
    EXPECT_NEAR(x.z(), expected.z(), 1e-6f);
    EXPECT_GT(x.y(), 0.9f);
}
