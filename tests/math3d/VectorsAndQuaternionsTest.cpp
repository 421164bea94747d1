/*
 * Checks vector arithmetic and quaternion rotation against values worked out by hand and against
 * identities between two calls. Results that float holds exactly are compared with EXPECT_EQ;
 * those that pass through a square root, a sine or a cosine get a tolerance. The static_asserts
 * run while compiling, so a wrong result there stops the build before a test starts. The
 * quaternion tests pin down the direction of a positive angle, the order of a product and the
 * outcome for zero input.
 */
#include "toolkit/scene3d/math/Quaternion3D.h"
#include "toolkit/scene3d/math/Vector3D.h"
#include "toolkit/scene3d/math/Vector4D.h"

#include <gtest/gtest.h>

using namespace tk;

namespace {

// The default suits components up to about 1. Near 7 neighbouring floats are already about 5e-7
// apart, so tests with longer vectors pass 1e-5.
void expectNear(Vector3D actual, Vector3D expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.z(), expected.z(), tolerance);
}

// The arithmetic is usable in constant expressions.
static_assert(Vector3D(1, 2, 3) + Vector3D(4, 5, 6) == Vector3D(5, 7, 9));
static_assert(Vector3D(1, 2, 3) - Vector3D(4, 5, 6) == Vector3D(-3, -3, -3));
static_assert(2.0f * Vector3D(1, -2, 3) == Vector3D(2, -4, 6));
// x cross y giving +z fixes the sign convention; the opposite order of factors would give -z.
static_assert(Vector3D::crossProduct({1, 0, 0}, {0, 1, 0}) == Vector3D(0, 0, 1));
static_assert(Vector4D(Vector3D(2, 4, 6), 2).toVector3DAffine() == Vector3D(1, 2, 3));

} // namespace

TEST(Vector3D, arithmetic_follows_the_components)
{
    // Halves and small whole numbers have exact float values, so these sums and products can be
    // compared without a tolerance.
    const Vector3D a(1.5f, -2, 4);
    const Vector3D b(-0.5f, 3, 2);
    EXPECT_EQ(a + b, Vector3D(1, 1, 6));
    EXPECT_EQ(a - b, Vector3D(2, -5, 2));
    EXPECT_EQ(-a, Vector3D(-1.5f, 2, -4));
    EXPECT_EQ(a * 2, Vector3D(3, -4, 8));
    EXPECT_EQ(a / 2, Vector3D(0.75f, -1, 2));
    EXPECT_EQ(a.translated(b), a + b);
    EXPECT_EQ(a.scaled({2, 0.5f, -1}), Vector3D(3, -1, -4));
    Vector3D c = a;
    // Adding b and taking a away again leaves b = (-0.5, 3, 2), which is then tripled to (-1.5, 9,
    // 6).
    c += b;
    c -= a;
    c *= 3;
    EXPECT_EQ(c, b * 3);
}

TEST(Vector3D, dot_and_cross_products)
{
    // 1*4 + 2*(-5) + 3*6 = 4 - 10 + 18 = 12.
    EXPECT_FLOAT_EQ(Vector3D::dotProduct({1, 2, 3}, {4, -5, 6}), 12);
    // x cross y is z, and cyclic; the product is at right angles to both factors.
    EXPECT_EQ(Vector3D::crossProduct({0, 1, 0}, {0, 0, 1}), Vector3D(1, 0, 0));
    EXPECT_EQ(Vector3D::crossProduct({0, 0, 1}, {1, 0, 0}), Vector3D(0, 1, 0));
    const Vector3D a(1, 2, 3), b(-2, 0.5f, 4);
    // The product is (6.5, -10, 4.5). With a it gives 6.5 - 20 + 13.5 = 0, and with b it gives -13
    // - 5 + 18 = 0.
    const Vector3D c = Vector3D::crossProduct(a, b);
    EXPECT_NEAR(Vector3D::dotProduct(c, a), 0, 1e-5f);
    EXPECT_NEAR(Vector3D::dotProduct(c, b), 0, 1e-5f);
    EXPECT_EQ(Vector3D::crossProduct(b, a), -c);
}

TEST(Vector3D, length_and_normalized)
{
    // 9 + 16 + 144 = 169, whose root is the whole number 13.
    EXPECT_FLOAT_EQ(Vector3D(3, 4, 12).length(), 13);
    EXPECT_FLOAT_EQ(Vector3D(3, 4, 12).lengthSquared(), 169);
    expectNear(Vector3D(3, 4, 12).normalized(), {3.0f / 13, 4.0f / 13, 12.0f / 13});
    EXPECT_FLOAT_EQ(Vector3D(-7, 0.25f, 1e3f).normalized().length(), 1);
    // A zero vector has no direction; it comes back as zero and not as the NaNs a division by its
    // length would give.
    EXPECT_EQ(Vector3D().normalized(), Vector3D());
}

TEST(Vector4D, keeps_w_and_divides_by_it_on_request)
{
    const Vector4D v(Vector3D(3, 6, 9), 3);
    EXPECT_EQ(v.w(), 3);
    EXPECT_EQ(v.toVector3D(), Vector3D(3, 6, 9));
    EXPECT_EQ(v.toVector3DAffine(), Vector3D(1, 2, 3));
    // Addition, subtraction and scaling treat w like the other components: 3 + 1 = 4 here, and 3 *
    // 2 = 6 below.
    EXPECT_EQ(v + Vector4D(1, 1, 1, 1), Vector4D(4, 7, 10, 4));
    EXPECT_EQ(v - Vector4D(1, 1, 1, 1), Vector4D(2, 5, 8, 2));
    EXPECT_EQ(v * 2, Vector4D(6, 12, 18, 6));
}

TEST(Quaternion3D, minus_20_about_x_is_the_stored_orientation_of_the_layer)
{
    // A quaternion holds half the angle: x is sin(-10 degrees), about -0.1736, and the scalar is
    // cos(-10 degrees), about 0.9848.
    const Quaternion3D q = Quaternion3D::fromAxisAndAngle({1, 0, 0}, -20);
    EXPECT_NEAR(q.x(), -0.173648178577423f, 1e-7f);
    EXPECT_EQ(q.y(), 0);
    EXPECT_EQ(q.z(), 0);
    EXPECT_NEAR(q.scalar(), 0.984807789325714f, 1e-7f);
}

TEST(Quaternion3D, positive_angles_turn_each_axis_toward_the_next)
{
    struct Row {
        const char* name;
        Vector3D axis;
        Vector3D from;
        Vector3D to;
    };
    // Positive turns run in the cycle x to y to z to x. The last row's axis has length 5 and must
    // give the same quarter turn as a unit axis, so the length has to be divided out.
    const Row rows[] = {
        {"about z, x turns toward y (clockwise as seen)", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"about z, y turns toward -x", {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {"about x, y turns toward z (down goes away)", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"about y, z turns toward x", {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {"an axis of any length", {0, 0, 5}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expectNear(Quaternion3D::fromAxisAndAngle(row.axis, 90).rotatedVector(row.from), row.to);
    }
}

TEST(Quaternion3D, product_turns_by_the_right_factor_first)
{
    const Quaternion3D tilt = Quaternion3D::fromAxisAndAngle({1, 0, 0}, -60);
    const Quaternion3D spin = Quaternion3D::fromAxisAndAngle({0, 0, 1}, 90);
    // With tilt * spin, x first goes to (0, 1, 0) and then to (0, 0.5, -0.866). With spin * tilt,
    // the tilt leaves x alone and the spin takes it to (0, 1, 0). The two ends lie a distance of 1
    // apart, well over the 0.5 asked for below.
    const Vector3D v(1, 0, 0);
    expectNear((tilt * spin).rotatedVector(v), tilt.rotatedVector(spin.rotatedVector(v)));
    expectNear((spin * tilt).rotatedVector(v), spin.rotatedVector(tilt.rotatedVector(v)));
    // The two orders differ, so the order matters.
    EXPECT_GT(((tilt * spin).rotatedVector(v) - (spin * tilt).rotatedVector(v)).length(), 0.5f);
}

TEST(Quaternion3D, turns_about_one_axis_add_up)
{
    const Quaternion3D a = Quaternion3D::fromAxisAndAngle({1, 0, 0}, -20);
    const Quaternion3D b = Quaternion3D::fromAxisAndAngle({1, 0, 0}, -40);
    const Quaternion3D c = Quaternion3D::fromAxisAndAngle({1, 0, 0}, -60);
    // The half angles add up: -10 and -20 give -30, so x is -0.5 and the scalar about 0.866 in
    // both quaternions.
    const Quaternion3D ab = a * b;
    EXPECT_NEAR(ab.x(), c.x(), 1e-6f);
    EXPECT_NEAR(ab.scalar(), c.scalar(), 1e-6f);
}

TEST(Quaternion3D, rotation_keeps_lengths_and_the_conjugate_undoes_it)
{
    const Quaternion3D q = Quaternion3D::fromAxisAndAngle({1, -2, 0.5f}, 73);
    const Vector3D v(3, -1, 7);
    EXPECT_NEAR(q.rotatedVector(v).length(), v.length(), 1e-5f);
    // The conjugate is the inverse only for a unit quaternion, so this also depends on
    // fromAxisAndAngle dividing out the axis length.
    expectNear(q.conjugated().rotatedVector(q.rotatedVector(v)), v, 1e-5f);
    // The rotation axis itself stays put.
    expectNear(q.rotatedVector({1, -2, 0.5f}), {1, -2, 0.5f}, 1e-5f);
}

TEST(Quaternion3D, normalized_restores_unit_length_and_a_zero_axis_gives_no_turn)
{
    // The scalar is the last argument. The length is the root of 0.04 + 1.21, about 1.118.
    const Quaternion3D drifted(0.2f, 0, 0, 1.1f);
    EXPECT_FLOAT_EQ(drifted.normalized().length(), 1);
    // The ratio of x to the scalar sets the angle, so an unchanged ratio means that normalizing
    // kept the turn.
    EXPECT_NEAR(drifted.normalized().x() / drifted.normalized().scalar(), 0.2f / 1.1f, 1e-6f);
    // Zero length and a zero axis both fall back to the default quaternion, which leaves vectors
    // as they are.
    EXPECT_EQ(Quaternion3D(0, 0, 0, 0).normalized(), Quaternion3D());
    EXPECT_EQ(Quaternion3D::fromAxisAndAngle({0, 0, 0}, 45), Quaternion3D());
    EXPECT_EQ(Quaternion3D().rotatedVector({1, 2, 3}), Vector3D(1, 2, 3));
}
