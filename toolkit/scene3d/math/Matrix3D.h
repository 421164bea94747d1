#pragma once

#include "toolkit/scene3d/math/Quaternion3D.h"
#include "toolkit/scene3d/math/Vector3D.h"
#include "toolkit/scene3d/math/Vector4D.h"

#include <array>

namespace tk {

// A 4 x 4 matrix of 32-bit floats for the scene's transforms.
//
// Row vectors: a point p is mapped as p * M, the translation sits in the bottom row, and
// A * B means "first A, then B". So an object's matrix is scaling * rotation * translation,
// and a child's matrix to the scene is child * parent.
class Matrix3D {
public:
    // The identity.
    constexpr Matrix3D() = default;
    // The sixteen elements row by row.
    constexpr Matrix3D(float m00, float m01, float m02, float m03,
                       float m10, float m11, float m12, float m13,
                       float m20, float m21, float m22, float m23,
                       float m30, float m31, float m32, float m33)
        : m_m{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33}
    {
    }

    [[nodiscard]] static constexpr Matrix3D identity() { return {}; }
    [[nodiscard]] static constexpr Matrix3D translation(Vector3D by)
    {
        return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, by.x(), by.y(), by.z(), 1};
    }
    [[nodiscard]] static constexpr Matrix3D scaling(Vector3D factors)
    {
        return {factors.x(), 0, 0, 0, 0, factors.y(), 0, 0, 0, 0, factors.z(), 0, 0, 0, 0, 1};
    }
    // The turn of a unit quaternion.
    [[nodiscard]] static constexpr Matrix3D rotation(const Quaternion3D& q)
    {
        const float x = q.x(), y = q.y(), z = q.z(), w = q.scalar();
        return {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), 0,
                2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x), 0,
                2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y), 0,
                0, 0, 0, 1};
    }
    // Camera space to clip space: camera space has x right, y down and z forward (the depth).
    // Clip w is the depth; after the division x and y run from -1 to 1 across the view (y still
    // downward) and z from 0 at the near plane to 1 at the far plane.
    [[nodiscard]] static Matrix3D perspective(float fovYRadians, float aspect, float nearPlane, float farPlane);
    // Scene space to camera space for an eye looking at target, with up the direction that is
    // to be the screen's up. up must not be parallel to the line of sight.
    [[nodiscard]] static Matrix3D lookAt(Vector3D eye, Vector3D target, Vector3D up);
    // Divided clip coordinates (-1..1) to pixels of a view: x right, y down, (0, 0) top-left.
    [[nodiscard]] static constexpr Matrix3D viewport(float viewWidth, float viewHeight)
    {
        const float hw = viewWidth / 2, hh = viewHeight / 2;
        return {hw, 0, 0, 0, 0, hh, 0, 0, 0, 0, 1, 0, hw, hh, 0, 1};
    }

    [[nodiscard]] constexpr float operator()(int row, int column) const { return m_m[index(row, column)]; }
    constexpr void set(int row, int column, float value) { m_m[index(row, column)] = value; }

    [[nodiscard]] constexpr Matrix3D operator*(const Matrix3D& o) const
    {
        Matrix3D r;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                float sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += (*this)(i, k) * o(k, j);
                r.set(i, j, sum);
            }
        }
        return r;
    }
    constexpr Matrix3D& operator*=(const Matrix3D& o) { return *this = *this * o; }

    // This transform followed by a translation, a scaling or a turn.
    [[nodiscard]] constexpr Matrix3D translated(Vector3D by) const { return *this * translation(by); }
    [[nodiscard]] constexpr Matrix3D scaled(Vector3D factors) const { return *this * scaling(factors); }
    [[nodiscard]] constexpr Matrix3D rotated(const Quaternion3D& q) const { return *this * rotation(q); }

    [[nodiscard]] constexpr Matrix3D transposed() const
    {
        Matrix3D r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.set(i, j, (*this)(j, i));
        return r;
    }

    // A homogeneous position mapped as it is, w included.
    [[nodiscard]] constexpr Vector4D map(Vector4D v) const
    {
        const float in[4] = {v.x(), v.y(), v.z(), v.w()};
        float out[4] = {0, 0, 0, 0};
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                out[j] += in[k] * (*this)(k, j);
        return {out[0], out[1], out[2], out[3]};
    }
    // A point (w = 1), divided by the resulting w.
    [[nodiscard]] constexpr Vector3D mapPoint(Vector3D p) const { return map(Vector4D(p, 1)).toVector3DAffine(); }
    // A direction (w = 0): turned and scaled, not moved.
    [[nodiscard]] constexpr Vector3D mapVector(Vector3D v) const { return map(Vector4D(v, 0)).toVector3D(); }

    [[nodiscard]] constexpr bool operator==(const Matrix3D&) const = default;

private:
    [[nodiscard]] static constexpr int index(int row, int column) { return row * 4 + column; }

    std::array<float, 16> m_m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

} // namespace tk
