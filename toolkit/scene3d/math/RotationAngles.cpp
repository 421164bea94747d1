#include "toolkit/scene3d/math/RotationAngles.h"

#include <cmath>

namespace tk {

float normalizeAngle(float degrees)
{
    float result = degrees - 360.0f * std::trunc(degrees / 360.0f);
    if (result < -180.0f)
        result += 360.0f;
    return result;
}

Quaternion3D axisTurn(Axis3D axis, float degrees)
{
    switch (axis) {
    case Axis3D::X:
        return Quaternion3D::fromAxisAndAngle({1, 0, 0}, degrees);
    case Axis3D::Y:
        return Quaternion3D::fromAxisAndAngle({0, 1, 0}, degrees);
    case Axis3D::Z:
        break;
    }
    return Quaternion3D::fromAxisAndAngle({0, 0, 1}, degrees);
}

Quaternion3D turnedByAngleChange(const Quaternion3D& orientation, Axis3D axis, float oldDegrees, float newDegrees)
{
    const float delta = normalizeAngle(newDegrees - oldDegrees);
    // Hamilton order: the right factor acts first, so the axis turn happens in the object's own
    // space and the present orientation is applied on top of it.
    return (orientation * axisTurn(axis, delta)).normalized();
}

} // namespace tk
