/*
 * Checks the angle arithmetic and the scale, turn and move of a transform by where they send
 * points and axes. Expected turns are built with axisTurn, which ties turnedByAngleChange and the
 * angle setter of Transform3D to plain turns about one axis. The later transform tests start from
 * restoreRotation with a matching pair of angles and orientation, then change one angle at a time.
 * They look at the stored angle and at the orientation, because both have to follow each change.
 */
#include "toolkit/scene3d/math/RotationAngles.h"
#include "toolkit/scene3d/math/Transform3D.h"

#include <gtest/gtest.h>

using namespace tk;

namespace {

// The tolerance is an absolute bound on each component, so it suits the values of roughly unit to
// ten size used here.
void expectNear(Vector3D actual, Vector3D expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.z(), expected.z(), tolerance);
}

// Two orientations are the same turn when they move every axis alike (q and -q included).
void expectSameTurn(const Quaternion3D& actual, const Quaternion3D& expected)
{
    // A rotation is linear, so where it sends the three unit axes settles where it sends every
    // other vector.
    for (Vector3D axis : {Vector3D(1, 0, 0), Vector3D(0, 1, 0), Vector3D(0, 0, 1)})
        expectNear(actual.rotatedVector(axis), expected.rotatedVector(axis));
}

} // namespace

TEST(RotationAngles, normalize_angle_brings_values_into_minus_180_to_360)
{
    struct Row {
        const char* name;
        float in;
        float out;
    };
    // The results follow from dropping whole turns toward zero and then adding one turn to
    // anything below -180. So -540 leaves -180, which is in range and stays, while -200 has no
    // whole turn to drop and becomes 160. Values above 180 are not folded to negative ones: 359
    // stays 359.
    const Row rows[] = {
        {"a full turn reads back as 0", 360, 0},
        {"two full turns", 720, 0},
        {"a small negative angle stays", -20, -20},
        {"just under a turn stays", 359, 359},
        {"zero", 0, 0},
        {"half a turn stays", 180, 180},
        {"-180 is included", -180, -180},
        {"just below -180 goes up by a turn", -181, 179},
        {"-200 becomes 160", -200, 160},
        {"minus a full turn", -360, 0},
        {"one and a half turns", 540, 180},
        {"minus one and a half turns", -540, -180},
        {"a turn and a quarter", 450, 90},
        {"a fraction over a turn", 360.5f, 0.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FLOAT_EQ(normalizeAngle(row.in), row.out) << "for " << row.in;
    }
}

TEST(RotationAngles, an_angle_change_turns_in_the_objects_own_space_first)
{
    // The layer tilted to -60, then spun by 90 about its own normal.
    const Quaternion3D tilted = axisTurn(Axis3D::X, -60);
    // The right factor of a quaternion product acts first, so an own-space spin has to stand to
    // the right of the tilt. A spin about the parent's z instead would swing the tilted normal
    // from (0, 0.866, 0.5) to (-0.866, 0, 0.5).
    const Quaternion3D spun = turnedByAngleChange(tilted, Axis3D::Z, 0, 90);
    // A spin about the own normal leaves the normal where the tilt put it.
    expectNear(spun.rotatedVector({0, 0, 1}), tilted.rotatedVector({0, 0, 1}));
    // Own x goes to own y, which the tilt then carries: (0, cos 60, -sin 60).
    expectNear(spun.rotatedVector({1, 0, 0}), {0, 0.5f, -0.8660254f});
}

TEST(RotationAngles, the_change_is_brought_into_range_before_it_turns)
{
    const Quaternion3D start = axisTurn(Axis3D::X, -60);
    struct Row {
        const char* name;
        float oldDegrees;
        float newDegrees;
        float turn;
    };
    // The turn is new minus old, brought into range: 0 - 357 = -357 gains a turn and gives 3, 360
    // - 90 = 270 stays, and -200 - 10 = -210 gives 150.
    const Row rows[] = {
        {"a loop back from 357 to 0 turns 3 forward", 357, 0, 3},
        {"from 0 to 360 is no turn", 0, 360, 0},
        {"from 90 to 360 finishes the turn", 90, 360, 270},
        {"from 10 to -200", 10, -200, 150},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expectSameTurn(turnedByAngleChange(start, Axis3D::Z, row.oldDegrees, row.newDegrees),
                       start * axisTurn(Axis3D::Z, row.turn));
    }
}

TEST(Transform3D, scales_then_turns_then_moves)
{
    Transform3D t;
    // Scaling x alone shows the order. If the turn came first, (1, 0, 0) would lie along y when
    // the factor 2 is applied and would end at (10, 1, 0).
    t.setScale({2, 1, 1});
    t.setOrientation(axisTurn(Axis3D::Z, 90));
    t.setPosition({10, 0, 0});
    // (1, 0, 0) scaled in its own x to (2, 0, 0), turned to (0, 2, 0), moved to (10, 2, 0).
    expectNear(t.mapToParent({1, 0, 0}), {10, 2, 0});
    // Own y is not scaled: (0, 1, 0) turns to (-1, 0, 0).
    expectNear(t.mapToParent({0, 1, 0}), {9, 0, 0});
    for (Vector3D p : {Vector3D(1, 0, 0), Vector3D(0.5f, -3, 2), Vector3D(-4, 1, 7)})
        expectNear(t.matrix().mapPoint(p), t.mapToParent(p));
}

TEST(Transform3D, a_child_goes_through_its_parent)
{
    Transform3D parent;
    parent.setPosition({2, -1, 5});
    // An uneven scale followed by a tilt does not commute with the child's turn, so a wrong order
    // of the two matrices shows up in the result.
    parent.setScale({0.5f, 2, 1});
    parent.restoreRotation({-20, 0, 0}, axisTurn(Axis3D::X, -20));
    Transform3D child;
    child.setPosition({1, 1, 0});
    child.setOrientation(axisTurn(Axis3D::Z, 30));
    const Vector3D p(3, -2, 0);
    // The child's own mapping comes first: p goes to about (4.598, 0.768, 0) in the parent's
    // space, and the parent takes that to about (4.299, 0.443, 4.475).
    expectNear(child.matrix(parent.matrix()).mapPoint(p), parent.mapToParent(child.mapToParent(p)));
}

TEST(Transform3D, setting_an_angle_turns_and_stores_it_in_range)
{
    Transform3D t;
    t.restoreRotation({-20, 0, 0}, axisTurn(Axis3D::X, -20));
    // The setter turns by the difference, -60 - (-20) = -40, on top of the restored -20. Turning
    // by the full new angle would end at -80.
    t.setRotationAngle(Axis3D::X, -60);
    EXPECT_FLOAT_EQ(t.rotationAngle(Axis3D::X), -60);
    expectSameTurn(t.orientation(), axisTurn(Axis3D::X, -60));

    t.setRotationAngle(Axis3D::Z, 90);
    // The change from 90 to 360 is 270, which completes the turn, so the orientation is back at
    // the bare tilt.
    t.setRotationAngle(Axis3D::Z, 360);
    EXPECT_EQ(t.rotationAngle(Axis3D::Z), 0) << "360 reads back as 0";
    expectSameTurn(t.orientation(), axisTurn(Axis3D::X, -60));

    t.setRotationAngle(Axis3D::Y, -200);
    EXPECT_FLOAT_EQ(t.rotationAngles().y(), 160);
}

TEST(Transform3D, writing_the_angle_it_has_changes_nothing)
{
    Transform3D t;
    t.restoreRotation({-20, 0, 0}, axisTurn(Axis3D::X, -20));
    const Transform3D before = t;
    t.setRotationAngle(Axis3D::X, -20);
    // This comparison has no tolerance, so even a rounding difference in the orientation would
    // fail it.
    EXPECT_EQ(t, before);
}

TEST(Transform3D, a_spin_stepped_through_a_whole_turn_ends_unturned)
{
    // The spin animation writes a rising angle at each tick, then loops back to 0.
    Transform3D t;
    t.restoreRotation({-60, 0, 0}, axisTurn(Axis3D::X, -60));
    // The loop writes 267 angles, from 0 to about 359.1. Each step is multiplied onto the previous
    // orientation, so rounding errors can add up.
    for (float angle = 0; angle < 360; angle += 1.35f)
        t.setRotationAngle(Axis3D::Z, angle);
    // The change of about -359.1 comes into range as 0.9, the last piece of the turn.
    t.setRotationAngle(Axis3D::Z, 0);
    EXPECT_EQ(t.rotationAngle(Axis3D::Z), 0);
    expectSameTurn(t.orientation(), axisTurn(Axis3D::X, -60));
    // A product of many rounded quaternions can drift from unit length, and the turn alone would
    // not show a small drift.
    EXPECT_NEAR(t.orientation().length(), 1, 1e-6f);
}
