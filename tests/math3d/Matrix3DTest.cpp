/*
 * Pins down the conventions of the 4x4 matrix that the 3D code relies on. Points are row vectors:
 * a translation sits in the bottom row and the left factor of a product acts first, the reverse of
 * quaternion products. The later tests cover the way to the screen, where a look-at leads into
 * camera space, a perspective into the unit box and a viewport to pixels, with y downward
 * throughout.
 */
#include "toolkit/scene3d/math/Matrix3D.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace tk;

namespace {

void expectNear(Vector3D actual, Vector3D expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.z(), expected.z(), tolerance);
}

// Compares all 16 elements and names the one that differs, since the line number of a failure is
// the same for each.
void expectNear(const Matrix3D& actual, const Matrix3D& expected, float tolerance = 1e-5f)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(actual(i, j), expected(i, j), tolerance) << "element " << i << ", " << j;
}

// Building and applying the affine transforms works in constant expressions.
static_assert(Matrix3D::translation({1, 2, 3}).mapPoint({1, 1, 1}) == Vector3D(2, 3, 4));
static_assert(Matrix3D::scaling({2, 3, 4}).mapPoint({1, 1, 1}) == Vector3D(2, 3, 4));
static_assert(Matrix3D() * Matrix3D::translation({5, 0, 0}) == Matrix3D::translation({5, 0, 0}));

} // namespace

TEST(Matrix3D, identity_is_neutral)
{
    // The translation is scaled too, so the bottom row holds (2, -2, 1.5). These values are exact
    // in binary, which lets the test compare with == instead of a tolerance.
    const Matrix3D m = Matrix3D::translation({1, 2, 3}).scaled({2, -1, 0.5f});
    EXPECT_EQ(Matrix3D::identity() * m, m);
    EXPECT_EQ(m * Matrix3D::identity(), m);
    EXPECT_EQ(Matrix3D::identity().mapPoint({7, -8, 9}), Vector3D(7, -8, 9));
}

TEST(Matrix3D, translation_sits_in_the_bottom_row)
{
    const Matrix3D m = Matrix3D::translation({4, 5, 6});
    EXPECT_EQ(m(3, 0), 4);
    EXPECT_EQ(m(3, 1), 5);
    EXPECT_EQ(m(3, 2), 6);
    // The last column stays free of the offset; a transposed layout would put 4 here.
    EXPECT_EQ(m(0, 3), 0);
}

TEST(Matrix3D, a_product_applies_its_left_factor_first)
{
    const Matrix3D scale = Matrix3D::scaling({2, 2, 2});
    const Matrix3D move = Matrix3D::translation({10, 0, 0});
    // Scaled first, then moved: 1 -> 2 -> 12. Moved first, then scaled: 1 -> 11 -> 22.
    EXPECT_EQ((scale * move).mapPoint({1, 0, 0}), Vector3D(12, 0, 0));
    EXPECT_EQ((move * scale).mapPoint({1, 0, 0}), Vector3D(22, 0, 0));
    // The member forms multiply on the right, so the new step acts after whatever the matrix
    // already does.
    EXPECT_EQ(scale.translated({10, 0, 0}), scale * move);
    EXPECT_EQ(move.scaled({2, 2, 2}), move * scale);
}

TEST(Matrix3D, rotation_agrees_with_the_quaternion)
{
    struct Row {
        const char* name;
        Vector3D axis;
        float degrees;
    };
    const Row rows[] = {
        {"tilt about x", {1, 0, 0}, -20},
        {"spin about z", {0, 0, 1}, 90},
        {"about y", {0, 1, 0}, 33},
        {"oblique axis", {1, 2, -3}, 147},
    };
    // The three unit axes each pick out one row of the rotation part; the last probe mixes them.
    // The expected points come from the same quaternion, so this proves agreement and not the
    // direction of a turn.
    const Vector3D probes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, -3, 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Quaternion3D q = Quaternion3D::fromAxisAndAngle(row.axis, row.degrees);
        for (Vector3D p : probes)
            expectNear(Matrix3D::rotation(q).mapPoint(p), q.rotatedVector(p));
        EXPECT_EQ(q.toMatrix(), Matrix3D::rotation(q));
    }
}

TEST(Matrix3D, quaternion_product_is_the_matrix_product_in_reverse)
{
    const Quaternion3D tilt = Quaternion3D::fromAxisAndAngle({1, 0, 0}, -60);
    const Quaternion3D spin = Quaternion3D::fromAxisAndAngle({0, 0, 1}, 90);
    // tilt * spin spins first; with row vectors the first turn is the left factor.
    expectNear((tilt * spin).toMatrix(), spin.toMatrix() * tilt.toMatrix());
    // Like scaled and translated, rotated appends its turn as the right factor.
    expectNear(spin.toMatrix().rotated(tilt), spin.toMatrix() * tilt.toMatrix());
}

TEST(Matrix3D, directions_are_not_moved_and_w_is_carried)
{
    const Matrix3D m = Matrix3D::scaling({2, 2, 2}) * Matrix3D::translation({1, 2, 3});
    EXPECT_EQ(m.mapVector({1, 1, 1}), Vector3D(2, 2, 2));
    EXPECT_EQ(m.mapPoint({1, 1, 1}), Vector3D(3, 4, 5));
    // The translation is weighted by w: x = 2 * 1 + 2 * 1 = 4, y = 2 + 2 * 2 = 6, z = 2 + 2 * 3 =
    // 8, and w stays 2.
    EXPECT_EQ(m.map(Vector4D(1, 1, 1, 2)), Vector4D(4, 6, 8, 2));
}

TEST(Matrix3D, transposed_swaps_rows_and_columns)
{
    // Elements are given row by row, so element (i, j) is 4i + j + 1: t(1, 2) is m(2, 1) = 8 + 1 +
    // 1 = 10.
    const Matrix3D m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const Matrix3D t = m.transposed();
    EXPECT_EQ(t(0, 3), 13);
    EXPECT_EQ(t(3, 0), 4);
    EXPECT_EQ(t(1, 2), 10);
    EXPECT_EQ(t.transposed(), m);
}

TEST(Matrix3D, perspective_maps_the_frustum_to_the_unit_box)
{
    const float fov = std::numbers::pi_v<float> / 4;
    const float aspect = 888.0f / 616.0f;
    const Matrix3D p = Matrix3D::perspective(fov, aspect, 1, 1000);
    // Half the height seen at depth 1; the rows multiply it by their depth to land exactly on the
    // edge of the view.
    const float halfHeight = std::tan(fov / 2);
    struct Row {
        const char* name;
        Vector3D camera;
        Vector3D expected;
    };
    // The expected depth is 1000/999 * (z - 1)/z: at z = 10 that is 1000/999 * 0.9 = 0.9009009, at
    // z = 4 it is 1000/999 * 0.75 = 0.7507508.
    const Row rows[] = {
        {"centre of the near plane", {0, 0, 1}, {0, 0, 0}},
        {"centre of the far plane", {0, 0, 1000}, {0, 0, 1}},
        {"top edge of the view at depth 10 (y is downward)", {0, -10 * halfHeight, 10}, {0, -1, 0.9009009f}},
        {"bottom right corner at depth 4", {4 * halfHeight * aspect, 4 * halfHeight, 4}, {1, 1, 0.7507508f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Vector4D clip = p.map(Vector4D(row.camera, 1));
        // The clip w carries the camera depth, so the division by w that follows makes distant
        // things smaller.
        EXPECT_FLOAT_EQ(clip.w(), row.camera.z());
        expectNear(clip.toVector3DAffine(), row.expected);
    }
}

TEST(Matrix3D, viewport_maps_the_unit_square_to_pixels)
{
    const Matrix3D v = Matrix3D::viewport(888, 616);
    // Each axis maps as (v + 1) / 2 * size without flipping y, so -1 is the top left and 0 gives
    // 444 and 308. Depth passes through unchanged.
    EXPECT_EQ(v.mapPoint({-1, -1, 0}), Vector3D(0, 0, 0));
    EXPECT_EQ(v.mapPoint({1, 1, 0.5f}), Vector3D(888, 616, 0.5f));
    EXPECT_EQ(v.mapPoint({0, 0, 0}), Vector3D(444, 308, 0));
}

TEST(Matrix3D, look_at_puts_the_target_straight_ahead_and_up_at_the_top)
{
    const Vector3D eye(3, -4, -10);
    const Vector3D target(1, 2, 5);
    // The given up is not at right angles to the viewing direction (-2, 6, 15), yet the target
    // must still come out exactly on the z axis.
    const Matrix3D view = Matrix3D::lookAt(eye, target, {0, -1, 0});
    expectNear(view.mapPoint(eye), {0, 0, 0});
    const Vector3D t = view.mapPoint(target);
    EXPECT_NEAR(t.x(), 0, 1e-5f);
    EXPECT_NEAR(t.y(), 0, 1e-5f);
    // The view keeps lengths: the target lies sqrt(4 + 36 + 225), about 16.28, straight ahead.
    EXPECT_NEAR(t.z(), (target - eye).length(), 1e-4f);
    // Scene up (-y) comes out above the centre: negative camera y.
    EXPECT_LT(view.mapPoint(target + Vector3D(0, -1, 0)).y(), -0.5f);
    // Scene +x stays to the right.
    EXPECT_GT(view.mapPoint(target + Vector3D(1, 0, 0)).x(), 0.5f);
}
