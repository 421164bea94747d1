// Where the layer's plane shows in a rendered frame of the 3D view, measured from the pixels of
// a surface covered in a bright colour.

#include "tools/harness/SceneFixture.h"

using namespace tk;
using namespace tk::test;

namespace {

// A few pixels for the anti-aliased edges and for the values read off the window by eye.
constexpr double Tolerance = 4.0;

QRect brightBox(const QImage& image)
{
    const auto box = boundingBox(image, isBright);
    EXPECT_TRUE(box.has_value()) << "the plane should show";
    return box.value_or(QRect());
}

QPointF centreOf(const QRect& r)
{
    return {r.left() + r.width() / 2.0, r.top() + r.height() / 2.0};
}

} // namespace

TEST(ScenePicture, start_picture_is_a_671_by_583_rectangle_right_of_and_above_the_centre)
{
    Scene scene({.grid = false, .brightSurface = true});
    const QImage image = scene.render();
    const QRect box = brightBox(image);
    EXPECT_NEAR(box.width(), 671, Tolerance);
    EXPECT_NEAR(box.height(), 583, Tolerance);
    const QPointF c = centreOf(box);
    EXPECT_NEAR(c.x() - 444, 91, Tolerance) << "right of the view's centre";
    EXPECT_NEAR(308 - c.y(), 9, Tolerance) << "above the view's centre";

    // It faces the camera squarely: a rectangle, so rows near its top and bottom are as wide.
    EXPECT_NEAR(brightExtent(image, box.top() + 2), brightExtent(image, box.bottom() - 2), 2);
    // Outside the plane the background shows.
    EXPECT_EQ(image.pixel(5, 5), Background);
    EXPECT_EQ(image.pixel(box.left() - 3, int(c.y())), Background);
}

TEST(ScenePicture, the_fill_alone_matches_the_background)
{
    // The layer's solid fill has the view's colour, so without children the plane is invisible.
    Scene scene({.grid = false});
    const QImage image = scene.render();
    EXPECT_FALSE(boundingBox(image, [](QRgb p) { return p != Background; }).has_value());
}

TEST(ScenePicture, tilted_back_and_pushed_away_it_is_a_trapezoid_seen_from_above)
{
    Scene scene({.grid = false, .brightSurface = true});
    scene.write(*scene.layer, u"RotationAngle.X", -60);
    scene.write(*scene.layer, u"Position.Z", scene.layer->position().z() + 5);
    const QImage image = scene.render();
    const QRect box = brightBox(image);
    EXPECT_NEAR(brightExtent(image, box.top() + 1), 451, Tolerance);
    EXPECT_NEAR(brightExtent(image, box.bottom() - 1), 682, Tolerance);
}

TEST(ScenePicture, spin_of_90_turns_the_picture_clockwise)
{
    Scene scene({.grid = false, .brightSurface = true, .marker = true});
    // Shrunk, so that the plane turned upright still fits in the view's height.
    scene.write(*scene.layer, u"Scale.X", 0.6f);
    scene.write(*scene.layer, u"Scale.Y", 0.6f);
    const QImage rest = scene.render();
    EXPECT_NEAR(brightBox(rest).width(), 0.6 * 671, Tolerance);
    const QPointF restCentre = centreOf(brightBox(rest));
    const auto restMarker = boundingBox(rest, isMarker);
    ASSERT_TRUE(restMarker);
    EXPECT_LT(centreOf(*restMarker).x(), restCentre.x());
    EXPECT_LT(centreOf(*restMarker).y(), restCentre.y()) << "the marker starts top left";

    scene.write(*scene.layer, u"RotationAngle.Z", 90);
    const QImage turned = scene.render();
    const QRect box = brightBox(turned);
    // A quarter turn swaps the plane's width and height on the screen, about the same centre.
    EXPECT_NEAR(box.width(), 0.6 * 583, Tolerance);
    EXPECT_NEAR(box.height(), 0.6 * 671, Tolerance);
    EXPECT_NEAR(centreOf(box).x(), restCentre.x(), 2);
    EXPECT_NEAR(centreOf(box).y(), restCentre.y(), 2);
    const auto turnedMarker = boundingBox(turned, isMarker);
    ASSERT_TRUE(turnedMarker);
    EXPECT_GT(centreOf(*turnedMarker).x(), restCentre.x());
    EXPECT_LT(centreOf(*turnedMarker).y(), restCentre.y()) << "top left went to top right: clockwise";
}

TEST(ScenePicture, scale_shrinks_and_grows_the_plane_about_its_centre)
{
    struct Row {
        const char* name;
        float scale;
        double width;
        double height;
    };
    const Row rows[] = {
        {"smallest scale", 0.4f, 268, 233},
        {"a little smaller", 0.8f, 0.8 * 671, 0.8 * 583},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scene scene({.grid = false, .brightSurface = true});
        const QPointF unitCentre = centreOf(brightBox(scene.render()));
        scene.write(*scene.layer, u"Scale.X", row.scale);
        scene.write(*scene.layer, u"Scale.Y", row.scale);
        const QRect box = brightBox(scene.render());
        EXPECT_NEAR(box.width(), row.width, Tolerance);
        EXPECT_NEAR(box.height(), row.height, Tolerance);
        EXPECT_NEAR(centreOf(box).x(), unitCentre.x(), 2);
        EXPECT_NEAR(centreOf(box).y(), unitCentre.y(), 2);
    }
}

TEST(ScenePicture, a_larger_view_shows_the_plane_in_proportion_to_its_height)
{
    struct Row {
        const char* name;
        float width;
        float height;
    };
    // Twice as high and as wide, so that the doubled plane still fits across.
    const Row rows[] = {{"twice as high and as wide", 1776, 1232}, {"twice as high only", 888, 1232}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scene scene({.grid = false, .brightSurface = true});
        scene.view->setSize(row.width, row.height);
        const QImage image = scene.render();
        const QRect box = brightBox(image);
        EXPECT_NEAR(box.height(), 2 * 583, 2 * Tolerance);
        const QPointF c = centreOf(box);
        EXPECT_NEAR(row.height / 2 - c.y(), 2 * 9, 2 * Tolerance) << "twice as far above the centre";
        if (row.width == 1776) {
            EXPECT_NEAR(box.width(), 2 * 671, 2 * Tolerance);
            EXPECT_NEAR(c.x() - row.width / 2, 2 * 91, 2 * Tolerance);
        } else {
            // A view only twice as high cuts the doubled plane at its sides.
            EXPECT_EQ(box.width(), 888);
        }
    }
}

TEST(ScenePicture, the_back_of_the_plane_is_not_drawn_unless_two_sided)
{
    Scene scene({.grid = false, .brightSurface = true});
    scene.write(*scene.layer, u"RotationAngle.X", 160);
    EXPECT_FALSE(boundingBox(scene.render(), isBright).has_value()) << "one-sided: the back is not drawn";
    scene.layer->setTwoSided(true);
    EXPECT_TRUE(boundingBox(scene.render(), isBright).has_value()) << "two-sided: the back shows";
}

TEST(ScenePicture, opacity_and_visibility_of_the_layer)
{
    Scene scene({.grid = false, .brightSurface = true});
    const QImage full = scene.render();
    const QPoint centre = centreOf(brightBox(full)).toPoint();
    scene.write(*scene.layer, u"Opacity", 0.5f);
    const QRgb half = scene.render().pixel(centre);
    // Half the bright green over the grey background.
    EXPECT_NEAR(qRed(half), 0x69 / 2, 2);
    EXPECT_NEAR(qGreen(half), (0x69 + 0xFF) / 2, 2);

    scene.layer->setVisible(false);
    EXPECT_EQ(scene.render().pixel(centre), Background);
}

TEST(ScenePicture, a_3d_parent_moves_its_children)
{
    registerSceneTestClasses();
    TComponent owner;
    const char* text = R"(object V: TViewport3D
  Width = 888
  Height = 616
  Color = claDimgray
  object Dummy1: TDummy
    Position.X = 2
    object L: TLayer3D
      Width = 4
      Height = 4
      RotationAngle.X = -20
      object B: TSolidTestControl
        Align = alContents
      end
    end
  end
end
)";
    auto* view = dynamic_cast<TViewport3D*>(Loader::createTree(readObjectText(QString::fromUtf8(text)), LoadContext{{}, &owner}));
    ASSERT_TRUE(view);
    auto* dummy = dynamic_cast<TControl3D*>(view->findComponent(u"Dummy1"));
    const QPointF moved = centreOf(boundingBox(view->frame(), isBright).value_or(QRect()));
    dummy->setPosition({0, 0, 0});
    const QPointF atOrigin = centreOf(boundingBox(view->frame(), isBright).value_or(QRect()));
    // About 37 pixels per unit at the scene's origin.
    EXPECT_NEAR(moved.x() - atOrigin.x(), 2 * 37, 3);
    EXPECT_NEAR(moved.y(), atOrigin.y(), 1);
    EXPECT_NEAR(atOrigin.x(), 444, 2);
}
