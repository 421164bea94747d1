#pragma once

#include "toolkit/scene3d/math/Vector3D.h"

namespace tk {

class Matrix3D;

// An orientation: a unit quaternion (x, y, z, w), w the scalar part.
//
// A positive angle about an axis turns the other two axes by the right-hand formula: about z,
// x turns toward y. With y downward and z away from the viewer, that is a clockwise turn as seen.
//
// The product is Hamilton's: (a * b) turns a vector first by b, then by a. So
// "first the turn t, then the present orientation q" is q * t.
class Quaternion3D {
public:
    // The identity: no turn.
    constexpr Quaternion3D() = default;
    constexpr Quaternion3D(float x, float y, float z, float w) : m_x(x), m_y(y), m_z(z), m_w(w) { }

    // A turn by degrees about axis (which need not have length 1; a zero axis gives no turn).
    [[nodiscard]] static Quaternion3D fromAxisAndAngle(Vector3D axis, float degrees);

    [[nodiscard]] constexpr float x() const { return m_x; }
    [[nodiscard]] constexpr float y() const { return m_y; }
    [[nodiscard]] constexpr float z() const { return m_z; }
    [[nodiscard]] constexpr float scalar() const { return m_w; }
    [[nodiscard]] constexpr Vector3D vector() const { return {m_x, m_y, m_z}; }

    [[nodiscard]] constexpr Quaternion3D operator*(const Quaternion3D& o) const
    {
        return {m_w * o.m_x + m_x * o.m_w + m_y * o.m_z - m_z * o.m_y,
                m_w * o.m_y - m_x * o.m_z + m_y * o.m_w + m_z * o.m_x,
                m_w * o.m_z + m_x * o.m_y - m_y * o.m_x + m_z * o.m_w,
                m_w * o.m_w - m_x * o.m_x - m_y * o.m_y - m_z * o.m_z};
    }
    constexpr Quaternion3D& operator*=(const Quaternion3D& o) { return *this = *this * o; }

    // The inverse turn, for a unit quaternion.
    [[nodiscard]] constexpr Quaternion3D conjugated() const { return {-m_x, -m_y, -m_z, m_w}; }

    [[nodiscard]] constexpr float lengthSquared() const { return m_x * m_x + m_y * m_y + m_z * m_z + m_w * m_w; }
    [[nodiscard]] float length() const { return std::sqrt(lengthSquared()); }
    // Brought back to length 1 (rounding drifts after many products); zero gives the identity.
    [[nodiscard]] Quaternion3D normalized() const;

    // v turned by this orientation (this must be a unit quaternion).
    [[nodiscard]] constexpr Vector3D rotatedVector(Vector3D v) const
    {
        // v + 2w (u x v) + 2 u x (u x v), u the vector part.
        const Vector3D u = vector();
        const Vector3D t = Vector3D::crossProduct(u, v) * 2.0f;
        return v + t * m_w + Vector3D::crossProduct(u, t);
    }

    // The same turn as a matrix (row vectors, see Matrix3D).
    [[nodiscard]] Matrix3D toMatrix() const;

    [[nodiscard]] constexpr bool operator==(const Quaternion3D&) const = default;

private:
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_z = 0.0f;
    float m_w = 1.0f;
};

} // namespace tk
