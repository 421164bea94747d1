#pragma once

#include "toolkit/scene3d/math/Vector3D.h"

namespace tk {

// A homogeneous point (w = 1), direction (w = 0) or clip-space position (any w).
class Vector4D {
public:
    constexpr Vector4D() = default;
    constexpr Vector4D(float x, float y, float z, float w) : m_x(x), m_y(y), m_z(z), m_w(w) { }
    constexpr Vector4D(Vector3D v, float w) : m_x(v.x()), m_y(v.y()), m_z(v.z()), m_w(w) { }

    [[nodiscard]] constexpr float x() const { return m_x; }
    [[nodiscard]] constexpr float y() const { return m_y; }
    [[nodiscard]] constexpr float z() const { return m_z; }
    [[nodiscard]] constexpr float w() const { return m_w; }
    constexpr void setX(float x) { m_x = x; }
    constexpr void setY(float y) { m_y = y; }
    constexpr void setZ(float z) { m_z = z; }
    constexpr void setW(float w) { m_w = w; }

    [[nodiscard]] constexpr Vector4D operator+(Vector4D o) const { return {m_x + o.m_x, m_y + o.m_y, m_z + o.m_z, m_w + o.m_w}; }
    [[nodiscard]] constexpr Vector4D operator-(Vector4D o) const { return {m_x - o.m_x, m_y - o.m_y, m_z - o.m_z, m_w - o.m_w}; }
    [[nodiscard]] constexpr Vector4D operator*(float f) const { return {m_x * f, m_y * f, m_z * f, m_w * f}; }

    // x, y and z as they are, w dropped.
    [[nodiscard]] constexpr Vector3D toVector3D() const { return {m_x, m_y, m_z}; }
    // x, y and z divided by w: the point this homogeneous position stands for. w must not be 0.
    [[nodiscard]] constexpr Vector3D toVector3DAffine() const { return {m_x / m_w, m_y / m_w, m_z / m_w}; }

    [[nodiscard]] constexpr bool operator==(const Vector4D&) const = default;

private:
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_z = 0.0f;
    float m_w = 0.0f;
};

} // namespace tk
