#pragma once

#include "toolkit/scene3d/math/Matrix3D.h"
#include "toolkit/scene3d/math/Quaternion3D.h"
#include "toolkit/scene3d/math/RotationAngles.h"
#include "toolkit/scene3d/math/Vector3D.h"

namespace tk {

// Where a 3D object sits in its parent: a point of the object's own space is scaled by the
// scale (in the object's own axes), turned by the orientation, then moved by the position.
// The rotation angles are kept beside the orientation; changing one turns the orientation.
class Transform3D {
public:
    constexpr Transform3D() = default;

    [[nodiscard]] constexpr Vector3D position() const { return m_position; }
    constexpr void setPosition(Vector3D position) { m_position = position; }
    [[nodiscard]] constexpr Vector3D scale() const { return m_scale; }
    constexpr void setScale(Vector3D scale) { m_scale = scale; }
    [[nodiscard]] constexpr Quaternion3D orientation() const { return m_orientation; }
    constexpr void setOrientation(const Quaternion3D& orientation) { m_orientation = orientation; }

    [[nodiscard]] constexpr Vector3D rotationAngles() const { return m_angles; }
    [[nodiscard]] float rotationAngle(Axis3D axis) const;
    // Sets angles and orientation together, as a stored definition holds them; nothing is turned.
    constexpr void restoreRotation(Vector3D angles, const Quaternion3D& orientation)
    {
        m_angles = angles;
        m_orientation = orientation;
    }
    // A new value of one angle: the change turns the object about its own axis of that name,
    // and the angle is stored brought into range (normalizeAngle). The same value does nothing.
    void setRotationAngle(Axis3D axis, float degrees);

    // The object's own space to its parent's.
    [[nodiscard]] Matrix3D matrix() const;
    // The object's own space to the space its parent maps into: this transform, then the parent's.
    [[nodiscard]] Matrix3D matrix(const Matrix3D& parentToScene) const { return matrix() * parentToScene; }

    // A point of the object's own space in its parent's space.
    [[nodiscard]] Vector3D mapToParent(Vector3D p) const
    {
        return m_orientation.rotatedVector(p.scaled(m_scale)) + m_position;
    }

    [[nodiscard]] constexpr bool operator==(const Transform3D&) const = default;

private:
    Vector3D m_position;
    Vector3D m_scale{1, 1, 1};
    Quaternion3D m_orientation;
    Vector3D m_angles;
};

} // namespace tk
