#include "toolkit/scene3d/math/Camera3D.h"

#include "toolkit/scene3d/math/RotationAngles.h"

#include <QtGlobal>

#include <cmath>

namespace tk {

namespace {

// How far in front of the near plane a point may lie and still be projected: the rounding of a
// clipped end taken back to scene space, with room to spare for a grid 300 units across.
constexpr float NearPlaneMargin = 1e-3f;

} // namespace

Camera3D::Camera3D(Vector3D position, const Quaternion3D& orientation, float fovY, float nearPlane, float farPlane)
    : m_position(position)
    , m_orientation(orientation)
    , m_fovY(fovY)
    , m_near(nearPlane)
    , m_far(farPlane)
    , m_view(Matrix3D::translation(-position) * Matrix3D::rotation(orientation.conjugated()))
{
    Q_ASSERT_X(nearPlane > 0 && farPlane > nearPlane, "Camera3D", "the caller must give 0 < near < far");
}

Camera3D Camera3D::designCamera()
{
    const Quaternion3D frame = axisTurn(Axis3D::X, -20.0f);
    return Camera3D(frame.rotatedVector({0, 0, -20}), frame);
}

Matrix3D Camera3D::projectionMatrix(float aspect) const
{
    return Matrix3D::perspective(m_fovY, aspect, m_near, m_far);
}

Matrix3D Camera3D::viewProjection(float viewWidth, float viewHeight) const
{
    return m_view * projectionMatrix(viewWidth / viewHeight);
}

std::optional<ViewPoint> Camera3D::projectToView(Vector3D scenePoint, float viewWidth, float viewHeight) const
{
    return projectCameraPoint(toCameraSpace(scenePoint), viewWidth, viewHeight);
}

std::optional<ViewPoint> Camera3D::projectCameraPoint(Vector3D p, float viewWidth, float viewHeight) const
{
    if (p.z() < m_near - NearPlaneMargin * m_near)
        return std::nullopt;
    // The same numbers as projectionMatrix() followed by Matrix3D::viewport(), without the matrices.
    const float ys = 1.0f / std::tan(m_fovY / 2);
    const float xs = ys * viewHeight / viewWidth;
    const float ndcX = p.x() * xs / p.z();
    const float ndcY = p.y() * ys / p.z();
    const float depth = m_far / (m_far - m_near) * (1.0f - m_near / p.z());
    return ViewPoint{(ndcX + 1) * viewWidth / 2, (ndcY + 1) * viewHeight / 2, depth};
}

} // namespace tk
