#pragma once

#include "toolkit/scene3d/math/Matrix3D.h"
#include "toolkit/scene3d/math/Quaternion3D.h"
#include "toolkit/scene3d/math/Vector3D.h"
#include "toolkit/scene3d/math/ViewPoint.h"

#include <numbers>
#include <optional>

namespace tk {

// A perspective camera. Its own space is camera space: x right, y down (the frame's -y is the
// screen's up), z the line of sight. The projected image has the view's size in pixels.
class Camera3D {
public:
    static constexpr float DefaultFieldOfView = std::numbers::pi_v<float> / 4;
    static constexpr float DefaultNearPlane = 1.0f;
    static constexpr float DefaultFarPlane = 1000.0f;

    // A camera at position (scene space) turned by orientation; fovY is the vertical field of
    // view in radians.
    Camera3D(Vector3D position, const Quaternion3D& orientation, float fovY = DefaultFieldOfView,
             float nearPlane = DefaultNearPlane, float farPlane = DefaultFarPlane);

    // The 3D view's built-in camera: at (0, 0, -20) in a frame turned by -20 degrees about x and
    // centred on the scene origin, looking along that frame's z axis at the origin. In scene
    // space it stands at about (0, -6.8404, -18.7939), looking down at 20 degrees.
    [[nodiscard]] static Camera3D designCamera();

    [[nodiscard]] Vector3D position() const { return m_position; }
    [[nodiscard]] Quaternion3D orientation() const { return m_orientation; }
    [[nodiscard]] float fieldOfViewY() const { return m_fovY; }
    [[nodiscard]] float nearPlane() const { return m_near; }
    [[nodiscard]] float farPlane() const { return m_far; }

    // Scene space to camera space.
    [[nodiscard]] const Matrix3D& viewMatrix() const { return m_view; }
    // Camera space to clip space for a view of the given width / height (see Matrix3D::perspective).
    [[nodiscard]] Matrix3D projectionMatrix(float aspect) const;
    // Scene space to clip space for a view of this size.
    [[nodiscard]] Matrix3D viewProjection(float viewWidth, float viewHeight) const;

    [[nodiscard]] Vector3D toCameraSpace(Vector3D scenePoint) const { return m_view.mapPoint(scenePoint); }

    // The pixel a scene point shows at in a view of this size, or nothing when the point lies in
    // front of the near plane (closer to the camera, or behind it). A point on the near plane, to
    // within rounding, is projected: so the ends that clipSegmentToNearPlane() makes are drawn.
    [[nodiscard]] std::optional<ViewPoint> projectToView(Vector3D scenePoint, float viewWidth, float viewHeight) const;
    // The same for a point already in camera space.
    [[nodiscard]] std::optional<ViewPoint> projectCameraPoint(Vector3D cameraPoint, float viewWidth, float viewHeight) const;

private:
    Vector3D m_position;
    Quaternion3D m_orientation;
    float m_fovY;
    float m_near;
    float m_far;
    Matrix3D m_view;
};

} // namespace tk
