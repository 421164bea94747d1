#include "toolkit/scene3d/math/Quaternion3D.h"

#include "toolkit/scene3d/math/Matrix3D.h"

#include <numbers>

namespace tk {

Quaternion3D Quaternion3D::fromAxisAndAngle(Vector3D axis, float degrees)
{
    const Vector3D unit = axis.normalized();
    if (unit == Vector3D())
        return {};
    // Half the angle, in double so that a quarter turn gives sin = cos exactly to float precision.
    const double half = double(degrees) * std::numbers::pi / 360.0;
    const auto s = float(std::sin(half));
    return {unit.x() * s, unit.y() * s, unit.z() * s, float(std::cos(half))};
}

Quaternion3D Quaternion3D::normalized() const
{
    const float len = length();
    if (len <= 0.0f)
        return {};
    return {m_x / len, m_y / len, m_z / len, m_w / len};
}

Matrix3D Quaternion3D::toMatrix() const
{
    return Matrix3D::rotation(*this);
}

} // namespace tk
