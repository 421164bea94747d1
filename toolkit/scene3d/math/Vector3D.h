#pragma once

#include <cmath>

namespace tk {

// A point or direction of the scene in 32-bit floats: x to the right, y downward, z away from
// the viewer.
class Vector3D {
public:
    constexpr Vector3D() = default;
    constexpr Vector3D(float x, float y, float z) : m_x(x), m_y(y), m_z(z) { }

    [[nodiscard]] constexpr float x() const { return m_x; }
    [[nodiscard]] constexpr float y() const { return m_y; }
    [[nodiscard]] constexpr float z() const { return m_z; }
    constexpr void setX(float x) { m_x = x; }
    constexpr void setY(float y) { m_y = y; }
    constexpr void setZ(float z) { m_z = z; }

    [[nodiscard]] constexpr Vector3D operator+(Vector3D o) const { return {m_x + o.m_x, m_y + o.m_y, m_z + o.m_z}; }
    [[nodiscard]] constexpr Vector3D operator-(Vector3D o) const { return {m_x - o.m_x, m_y - o.m_y, m_z - o.m_z}; }
    [[nodiscard]] constexpr Vector3D operator-() const { return {-m_x, -m_y, -m_z}; }
    [[nodiscard]] constexpr Vector3D operator*(float f) const { return {m_x * f, m_y * f, m_z * f}; }
    [[nodiscard]] friend constexpr Vector3D operator*(float f, Vector3D v) { return v * f; }
    [[nodiscard]] constexpr Vector3D operator/(float f) const { return {m_x / f, m_y / f, m_z / f}; }
    constexpr Vector3D& operator+=(Vector3D o) { return *this = *this + o; }
    constexpr Vector3D& operator-=(Vector3D o) { return *this = *this - o; }
    constexpr Vector3D& operator*=(float f) { return *this = *this * f; }

    [[nodiscard]] constexpr Vector3D translated(Vector3D by) const { return *this + by; }
    // Per-axis product: the point scaled by the factors of each axis.
    [[nodiscard]] constexpr Vector3D scaled(Vector3D factors) const
    {
        return {m_x * factors.m_x, m_y * factors.m_y, m_z * factors.m_z};
    }

    [[nodiscard]] static constexpr float dotProduct(Vector3D a, Vector3D b)
    {
        return a.m_x * b.m_x + a.m_y * b.m_y + a.m_z * b.m_z;
    }
    // With y downward and z away, x cross y is z: the same formula as in a right-handed frame.
    [[nodiscard]] static constexpr Vector3D crossProduct(Vector3D a, Vector3D b)
    {
        return {a.m_y * b.m_z - a.m_z * b.m_y, a.m_z * b.m_x - a.m_x * b.m_z, a.m_x * b.m_y - a.m_y * b.m_x};
    }

    [[nodiscard]] constexpr float lengthSquared() const { return dotProduct(*this, *this); }
    [[nodiscard]] float length() const { return std::sqrt(lengthSquared()); }
    // The vector of length 1 in the same direction; the zero vector stays zero.
    [[nodiscard]] Vector3D normalized() const
    {
        const float len = length();
        return len > 0.0f ? *this / len : Vector3D();
    }

    [[nodiscard]] constexpr bool operator==(const Vector3D&) const = default;

private:
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_z = 0.0f;
};

} // namespace tk
