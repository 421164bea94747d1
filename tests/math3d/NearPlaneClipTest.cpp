#include "toolkit/scene3d/math/NearPlaneClip.h"

#include "LayerScene.h"

#include <gtest/gtest.h>

using namespace tk;

namespace {

float depthOf(const Camera3D& camera, Vector3D p)
{
    return camera.toCameraSpace(p).z();
}

// The distance of p from the line through a and b.
float offLine(Vector3D p, Vector3D a, Vector3D b)
{
    return Vector3D::crossProduct(p - a, (b - a).normalized()).length();
}

} // namespace

TEST(NearPlaneClip, keeps_the_part_beyond_the_near_plane)
{
    // A camera at the origin looking along +z: depth is scene z.
    const Camera3D camera{Vector3D(), Quaternion3D()};
    struct Row {
        const char* name;
        Vector3D a, b;
        bool kept;
        Vector3D keptA, keptB;
    };
    const Row rows[] = {
        {"wholly in front stays as it is", {-1, 0, 5}, {1, 2, 9}, true, {-1, 0, 5}, {1, 2, 9}},
        {"wholly behind the camera is dropped", {0, 0, -1}, {3, 0, -8}, false, {}, {}},
        {"between the camera and the near plane is dropped", {0, 0, 0.2f}, {1, 0, 0.9f}, false, {}, {}},
        {"crossing behind the camera, far end first", {0, 4, 9}, {0, 4, -11}, true, {0, 4, 9}, {0, 4, 1}},
        {"crossing behind the camera, near end first", {2, 0, -3}, {2, 0, 5}, true, {2, 0, 1}, {2, 0, 5}},
        {"oblique crossing", {-4, 2, -1}, {4, -2, 3}, true, {0, 0, 1}, {4, -2, 3}},
        {"ending on the near plane stays whole", {1, 1, 1}, {1, 1, 6}, true, {1, 1, 1}, {1, 1, 6}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto clipped = clipSegmentToNearPlane(row.a, row.b, camera);
        ASSERT_EQ(clipped.has_value(), row.kept);
        if (!clipped)
            continue;
        for (auto [actual, expected] : {std::pair{clipped->first, row.keptA}, std::pair{clipped->second, row.keptB}}) {
            EXPECT_NEAR(actual.x(), expected.x(), 1e-5f);
            EXPECT_NEAR(actual.y(), expected.y(), 1e-5f);
            EXPECT_NEAR(actual.z(), expected.z(), 1e-5f);
        }
    }
}

TEST(NearPlaneClip, a_grid_line_of_the_tilted_floor_is_cut_where_it_passes_the_camera)
{
    using namespace tk::test;
    // Tilted back at -60 and pushed 5 away, the grid's line x = 3 runs from far up the floor
    // (own y = -75) to far behind the camera (own y = +75).
    const Transform3D layer = posedLayer(-60, 5, 0, 1);
    const Matrix3D toScene = layer.matrix();
    const Vector3D farEnd = toScene.mapPoint({3, -75, 0});
    const Vector3D behindEnd = toScene.mapPoint({3, 75, 0});
    const Camera3D camera = Camera3D::designCamera();
    ASSERT_GT(depthOf(camera, farEnd), 1);
    ASSERT_LT(depthOf(camera, behindEnd), 0) << "the line's end should lie behind the camera";
    EXPECT_FALSE(camera.projectToView(behindEnd, ViewWidth, ViewHeight));

    const auto clipped = clipSegmentToNearPlane(farEnd, behindEnd, camera);
    ASSERT_TRUE(clipped);
    EXPECT_EQ(clipped->first, farEnd);
    EXPECT_NEAR(depthOf(camera, clipped->second), camera.nearPlane(), 1e-4f);
    EXPECT_LT(offLine(clipped->second, farEnd, behindEnd), 1e-4f);

    // Both ends are drawn; the line comes down the screen toward the viewer and leaves the view
    // through its bottom, right of the centre as its x = 3 lies right of the camera.
    const auto top = camera.projectToView(clipped->first, ViewWidth, ViewHeight);
    const auto bottom = camera.projectToView(clipped->second, ViewWidth, ViewHeight);
    ASSERT_TRUE(top && bottom);
    EXPECT_LT(top->y, ViewHeight / 2);
    EXPECT_GT(bottom->y, ViewHeight);
    EXPECT_GT(bottom->x, ViewWidth / 2);
    // A point of the kept part halfway along projects onto the drawn line.
    const Vector3D mid = (clipped->first + clipped->second) * 0.5f;
    const auto m = camera.projectToView(mid, ViewWidth, ViewHeight);
    ASSERT_TRUE(m);
    const float cross = (bottom->x - top->x) * (m->y - top->y) - (bottom->y - top->y) * (m->x - top->x);
    EXPECT_LT(std::abs(cross) / distance(*top, *bottom), 0.05f);
}
