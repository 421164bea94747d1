#pragma once

#include "toolkit/scene3d/math/Camera3D.h"
#include "toolkit/scene3d/math/Vector3D.h"

#include <optional>
#include <utility>

namespace tk {

// The part of the scene segment a-b that lies beyond the camera's near plane (depth at least
// near), as scene points in the order a, b; nothing when all of it is nearer or behind the
// camera. A line that passes behind the camera must be cut before projection: its projected
// ends would otherwise land on the wrong side of the view.
[[nodiscard]] std::optional<std::pair<Vector3D, Vector3D>> clipSegmentToNearPlane(Vector3D a, Vector3D b,
                                                                                 const Camera3D& camera);

} // namespace tk
