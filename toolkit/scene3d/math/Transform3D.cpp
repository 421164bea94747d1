/*
 * Keeps three readable angles beside the quaternion that does the turning; matrix() uses only the
 * quaternion, so an angle affects it solely through the turn made in setRotationAngle.
 */
#include "toolkit/scene3d/math/Transform3D.h"

namespace tk {

float Transform3D::rotationAngle(Axis3D axis) const
{
    switch (axis) {
    case Axis3D::X:
        return m_angles.x();
    case Axis3D::Y:
        return m_angles.y();
    case Axis3D::Z:
        break;
    }
    return m_angles.z();
}

void Transform3D::setRotationAngle(Axis3D axis, float degrees)
{
    const float old = rotationAngle(axis);
    if (degrees == old)
        return;
    // The turn comes from the difference: from 350 to 10 is -340, brought into range as 20. Going
    // from 0 to 360 turns nothing and stores 0.
    m_orientation = turnedByAngleChange(m_orientation, axis, old, degrees);
    const float stored = normalizeAngle(degrees);
    switch (axis) {
    case Axis3D::X:
        m_angles.setX(stored);
        break;
    case Axis3D::Y:
        m_angles.setY(stored);
        break;
    case Axis3D::Z:
        m_angles.setZ(stored);
        break;
    }
}

Matrix3D Transform3D::matrix() const
{
    return Matrix3D::scaling(m_scale) * Matrix3D::rotation(m_orientation) * Matrix3D::translation(m_position);
}

} // namespace tk
