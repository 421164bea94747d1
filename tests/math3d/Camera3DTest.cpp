/*
 * Checks how a camera turns scene points into view pixels and a depth, first for the design
 * camera's fixed pose, then for an unturned camera at the origin. A projection is an optional that
 * stays empty for points nearer than the near plane, so tests that read one assert it first. Y
 * grows downward in the scene, in camera space and on the screen.
 */
#include "toolkit/scene3d/math/Camera3D.h"
#include "toolkit/scene3d/math/RotationAngles.h"

#include <gtest/gtest.h>

using namespace tk;

namespace {

void expectNear(Vector3D actual, Vector3D expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.z(), expected.z(), tolerance);
}

} // namespace

TEST(Camera3D, design_camera_stands_above_and_in_front_of_the_origin)
{
    const Camera3D camera = Camera3D::designCamera();
    // With a distance of 20 and a tilt of 20 degrees, y = -20 * sin 20 = -6.8404 and z = -20 * cos
    // 20 = -18.7939. As y grows downward, the negative y lies above the origin.
    expectNear(camera.position(), {0, -6.8404f, -18.7939f});
    EXPECT_NEAR(camera.position().length(), 20, 1e-4f);
    EXPECT_FLOAT_EQ(camera.fieldOfViewY(), std::numbers::pi_v<float> / 4);
    EXPECT_EQ(camera.nearPlane(), 1);
    EXPECT_EQ(camera.farPlane(), 1000);
}

TEST(Camera3D, design_camera_looks_at_the_origin_with_its_frames_up_at_the_top)
{
    const Camera3D camera = Camera3D::designCamera();
    expectNear(camera.toCameraSpace({0, 0, 0}), {0, 0, 20});
    // The camera's own up, tilted along with it, is about (0, -0.940, 0.342), at right angles to
    // the viewing direction (0, 0.342, 0.940).
    const Vector3D frameUp = axisTurn(Axis3D::X, -20).rotatedVector({0, -1, 0});
    // The same view as a look-at from its position toward the origin.
    const Matrix3D lookAt = Matrix3D::lookAt(camera.position(), {0, 0, 0}, frameUp);
    for (Vector3D p : {Vector3D(1, 0, 0), Vector3D(0, 1, 0), Vector3D(3, -2, 7), Vector3D(-40, 60, 10)})
        expectNear(camera.toCameraSpace(p), lookAt.mapPoint(p));
    // It looks down at 20 degrees: a point straight below the origin shows lower on the screen.
    const auto centre = camera.projectToView({0, 0, 0}, 888, 616);
    const auto below = camera.projectToView({0, 1, 0}, 888, 616);
    ASSERT_TRUE(centre && below);
    EXPECT_FLOAT_EQ(centre->x, 444);
    EXPECT_FLOAT_EQ(centre->y, 308);
    EXPECT_GT(below->y, centre->y);
}

TEST(Camera3D, projection_agrees_with_the_view_projection_matrix)
{
    const Camera3D camera = Camera3D::designCamera();
    const float w = 888, h = 616;
    // Despite its name this reaches only the box from -1 to 1; the viewport matrix in the loop
    // turns that into pixels.
    const Matrix3D toPixels = camera.viewProjection(w, h);
    for (Vector3D p : {Vector3D(2.4f, -0.3f, 0), Vector3D(-8, 7, 3), Vector3D(10, -10, 40), Vector3D(0, 30, -12)}) {
        SCOPED_TRACE(testing::Message() << p.x() << ", " << p.y() << ", " << p.z());
        const auto projected = camera.projectToView(p, w, h);
        ASSERT_TRUE(projected);
        const Vector3D viaMatrix = Matrix3D::viewport(w, h).mapPoint(toPixels.mapPoint(p));
        EXPECT_NEAR(projected->x, viaMatrix.x(), 1e-2f);
        EXPECT_NEAR(projected->y, viaMatrix.y(), 1e-2f);
        EXPECT_NEAR(projected->depth, viaMatrix.z(), 1e-5f);
    }
}

TEST(Camera3D, depth_runs_from_the_near_plane_to_the_far_plane)
{
    // At the origin and unturned, camera space equals scene space, so a point's z is its distance
    // in front of the camera.
    const Camera3D camera{Vector3D(), Quaternion3D()};
    const auto nearPoint = camera.projectToView({0, 0, 1}, 100, 100);
    const auto farPoint = camera.projectToView({0, 0, 1000}, 100, 100);
    const auto middle = camera.projectToView({0, 0, 20}, 100, 100);
    ASSERT_TRUE(nearPoint && farPoint && middle);
    EXPECT_NEAR(nearPoint->depth, 0, 1e-6f);
    EXPECT_NEAR(farPoint->depth, 1, 1e-6f);
    // Depth is not linear in distance: at z = 20 it is already 1000/999 * 19/20, about 0.951.
    EXPECT_GT(middle->depth, nearPoint->depth);
    EXPECT_LT(middle->depth, farPoint->depth);
}

TEST(Camera3D, points_nearer_than_the_near_plane_are_not_projected)
{
    const Camera3D camera{Vector3D(), Quaternion3D()};
    struct Row {
        const char* name;
        Vector3D point;
        bool projected;
    };
    // Only z decides, and the near plane itself still counts: z = 1 is projected even off the
    // axis, z = 0.5 is not.
    const Row rows[] = {
        {"well in front", {0, 0, 5}, true},
        {"on the near plane", {3, -2, 1}, true},
        {"between camera and near plane", {0, 0, 0.5f}, false},
        {"at the camera", {0, 0, 0}, false},
        {"behind the camera", {1, 1, -5}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(camera.projectToView(row.point, 888, 616).has_value(), row.projected);
    }
}

TEST(Camera3D, a_wider_view_shows_more_to_the_sides_at_the_same_scale)
{
    const Camera3D camera = Camera3D::designCamera();
    // This point is 20 deep, so its offset is 5/20 * 308 / tan(22.5 degrees), about 186 pixels at
    // either width.
    const Vector3D p(5, 0, 0);
    const auto narrow = camera.projectToView(p, 888, 616);
    const auto wide = camera.projectToView(p, 1776, 616);
    ASSERT_TRUE(narrow && wide);
    // The vertical field of view is fixed: the same offset from the centre in pixels.
    EXPECT_NEAR(narrow->x - 444, wide->x - 888, 1e-3f);
    EXPECT_NEAR(narrow->y, wide->y, 1e-3f);
}
