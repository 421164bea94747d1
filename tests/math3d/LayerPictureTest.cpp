// Where the layer's plane shows in the 3D view for the poses the window's handlers give it.

#include "LayerScene.h"

#include <gtest/gtest.h>

using namespace tk;
using namespace tk::test;

namespace {

// A few pixels of tolerance against the picture as the user sees it.
constexpr float PictureTolerance = 3.0f;

} // namespace

TEST(LayerPicture, start_picture_faces_the_camera_squarely)
{
    const LayerQuad quad = projectedLayer(storedLayer());
    EXPECT_TRUE(quad.facesViewer());
    EXPECT_NEAR(topEdge(quad), 671, PictureTolerance);
    EXPECT_NEAR(leftEdge(quad), 583, PictureTolerance);
    // Facing the camera squarely: a rectangle, not a trapezoid.
    EXPECT_NEAR(topEdge(quad), bottomEdge(quad), 0.05f);
    EXPECT_NEAR(quad.corners[0].y, quad.corners[1].y, 0.05f);
    EXPECT_NEAR(quad.corners[0].x, quad.corners[3].x, 0.05f);
    EXPECT_NEAR(topEdge(quad) / LayerWidth, 37, 0.5f) << "pixels per unit";
    EXPECT_NEAR(leftEdge(quad) / LayerHeight, topEdge(quad) / LayerWidth, 0.01f) << "square pixels per unit";

    const ViewPoint centre = projectedCentre(storedLayer());
    EXPECT_NEAR(centre.x - ViewWidth / 2, 91, PictureTolerance) << "right of the view's centre";
    EXPECT_NEAR(ViewHeight / 2 - centre.y, 9, PictureTolerance) << "above the view's centre";
}

TEST(LayerPicture, start_picture_grid_lines_lie_about_37_pixels_apart)
{
    const Matrix3D toScene = storedLayer().matrix();
    const Camera3D camera = Camera3D::designCamera();
    const auto a = camera.projectToView(toScene.mapPoint({0, 0, 0}), ViewWidth, ViewHeight);
    const auto b = camera.projectToView(toScene.mapPoint({1, 0, 0}), ViewWidth, ViewHeight);
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(distance(*a, *b), 37, 0.5f);
}

TEST(LayerPicture, tilted_back_and_pushed_away_it_is_a_trapezoid_seen_from_above)
{
    const Transform3D layer = posedLayer(-60, 5, 0, 1);
    const LayerQuad quad = projectedLayer(layer);
    EXPECT_TRUE(quad.facesViewer());
    EXPECT_NEAR(topEdge(quad), 451, PictureTolerance);
    EXPECT_NEAR(bottomEdge(quad), 682, PictureTolerance);
    // Top edge and bottom edge stay level; the top went away from the viewer.
    EXPECT_NEAR(quad.corners[0].y, quad.corners[1].y, 0.05f);
    EXPECT_NEAR(quad.corners[3].y, quad.corners[2].y, 0.05f);
    EXPECT_GT(quad.corners[0].depth, quad.corners[3].depth);
}

TEST(LayerPicture, spin_turns_the_track_clockwise_about_the_planes_centre)
{
    const Camera3D camera = Camera3D::designCamera();
    // Where the layer's own +x and +y axes point on the screen, from its centre.
    auto screenAxes = [&](const Transform3D& layer) {
        const Matrix3D m = layer.matrix();
        const auto o = camera.projectToView(m.mapPoint({0, 0, 0}), ViewWidth, ViewHeight);
        const auto x = camera.projectToView(m.mapPoint({1, 0, 0}), ViewWidth, ViewHeight);
        const auto y = camera.projectToView(m.mapPoint({0, 1, 0}), ViewWidth, ViewHeight);
        EXPECT_TRUE(o && x && y);
        return std::pair{ViewPoint{x->x - o->x, x->y - o->y, 0}, ViewPoint{y->x - o->x, y->y - o->y, 0}};
    };
    const auto [restX, restY] = screenAxes(posedLayer(-60, 5, 0, 1));
    EXPECT_GT(restX.x, 20) << "unturned, own +x points right";
    EXPECT_NEAR(restX.y, 0, 0.5f);

    // A quarter turn, clockwise as seen: own +x now points down the screen, own +y to the left
    // (each slightly off the screen's axes, as the perspective leans lines toward the viewer).
    const Transform3D quarter = posedLayer(-60, 5, 90, 1);
    const auto [turnedX, turnedY] = screenAxes(quarter);
    EXPECT_GT(turnedX.y, 10);
    EXPECT_LT(std::abs(turnedX.x), 0.2f * turnedX.y);
    EXPECT_LT(turnedY.x, -20);
    EXPECT_LT(std::abs(turnedY.y), 0.2f * -turnedY.x);
    EXPECT_TRUE(projectedLayer(quarter).facesViewer());
    // The centre stays where it was: the spin is about the plane's own centre.
    const ViewPoint restCentre = projectedCentre(posedLayer(-60, 5, 0, 1));
    const ViewPoint turnedCentre = projectedCentre(quarter);
    EXPECT_NEAR(turnedCentre.x, restCentre.x, 0.01f);
    EXPECT_NEAR(turnedCentre.y, restCentre.y, 0.01f);
}

TEST(LayerPicture, a_spin_of_360_is_the_unturned_picture)
{
    Transform3D layer = posedLayer(-60, 5, 90, 1);
    layer.setRotationAngle(Axis3D::Z, 360);
    EXPECT_EQ(layer.rotationAngle(Axis3D::Z), 0);
    const LayerQuad turned = projectedLayer(layer);
    const LayerQuad unturned = projectedLayer(posedLayer(-60, 5, 0, 1));
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(turned.corners[i].x, unturned.corners[i].x, 0.05f);
        EXPECT_NEAR(turned.corners[i].y, unturned.corners[i].y, 0.05f);
    }
}

TEST(LayerPicture, checking_again_jumps_back_to_the_start_picture)
{
    // Unchecked while spinning (spin written as 360), then checked again: tilt -20, depth 0.
    Transform3D layer = posedLayer(-60, 5, 137, 1);
    layer.setRotationAngle(Axis3D::Z, 360);
    layer.setRotationAngle(Axis3D::X, -20);
    layer.setPosition({layer.position().x(), layer.position().y(), 0});
    const LayerQuad again = projectedLayer(layer);
    const LayerQuad start = projectedLayer(storedLayer());
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(again.corners[i].x, start.corners[i].x, 0.05f);
        EXPECT_NEAR(again.corners[i].y, start.corners[i].y, 0.05f);
    }
}

TEST(LayerPicture, scale_grows_and_shrinks_the_plane_about_its_centre)
{
    const LayerQuad unit = projectedLayer(storedLayer());
    const ViewPoint unitCentre = projectedCentre(storedLayer());
    struct Row {
        const char* name;
        float scale;
        float width;
        float height;
    };
    const Row rows[] = {
        {"smallest scale", 0.4f, 268, 233},
        {"largest scale doubles", 2.0f, 2 * topEdge(unit), 2 * leftEdge(unit)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Transform3D layer = posedLayer(-20, storedLayer().position().z(), 0, row.scale);
        const LayerQuad quad = projectedLayer(layer);
        EXPECT_NEAR(topEdge(quad), row.width, PictureTolerance);
        EXPECT_NEAR(leftEdge(quad), row.height, PictureTolerance);
        const ViewPoint centre = projectedCentre(layer);
        EXPECT_NEAR(centre.x, unitCentre.x, 0.01f);
        EXPECT_NEAR(centre.y, unitCentre.y, 0.01f);
    }
}

TEST(LayerPicture, scale_applies_within_the_tilted_and_spun_plane)
{
    // Scaled while tilted and spinning: every corner moves twice as far from the centre in the
    // layer's own plane, so its projection is that of the doubled rectangle.
    const Transform3D scaled = posedLayer(-60, 5, 30, 2);
    const Matrix3D unscaled = posedLayer(-60, 5, 30, 1).matrix();
    const LayerQuad quad = projectedLayer(scaled);
    const auto own = layerRectangleCorners(LayerWidth, LayerHeight);
    const Camera3D camera = Camera3D::designCamera();
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Vector3D doubled(own[i].x() * 2, own[i].y() * 2, own[i].z());
        const auto expected = camera.projectToView(unscaled.mapPoint(doubled), ViewWidth, ViewHeight);
        ASSERT_TRUE(expected);
        EXPECT_NEAR(quad.corners[i].x, expected->x, 0.05f);
        EXPECT_NEAR(quad.corners[i].y, expected->y, 0.05f);
    }
}

TEST(LayerPicture, a_view_twice_as_high_shows_the_plane_twice_as_large)
{
    const LayerQuad normal = projectedLayer(storedLayer());
    const LayerQuad tall = projectedLayer(storedLayer(), ViewWidth, 2 * ViewHeight);
    EXPECT_NEAR(topEdge(tall), 2 * topEdge(normal), 0.05f);
    EXPECT_NEAR(leftEdge(tall), 2 * leftEdge(normal), 0.05f);
    const ViewPoint c = projectedCentre(storedLayer());
    const ViewPoint tallCentre = projectedCentre(storedLayer(), ViewWidth, 2 * ViewHeight);
    EXPECT_NEAR(tallCentre.x - ViewWidth / 2, 2 * (c.x - ViewWidth / 2), 0.05f);
    EXPECT_NEAR(tallCentre.y - ViewHeight, 2 * (c.y - ViewHeight / 2), 0.05f);
}

TEST(LayerPicture, the_back_of_the_plane_does_not_face_the_viewer)
{
    // Turned half a turn about its own x, the plane shows its back side, which is not drawn.
    Transform3D layer = storedLayer();
    layer.setRotationAngle(Axis3D::X, 160);
    EXPECT_FALSE(projectedLayer(layer).facesViewer());
}
