#include "toolkit/scene3d/math/NearPlaneClip.h"

namespace tk {

std::optional<std::pair<Vector3D, Vector3D>> clipSegmentToNearPlane(Vector3D a, Vector3D b, const Camera3D& camera)
{
    const float nearPlane = camera.nearPlane();
    const float da = camera.toCameraSpace(a).z();
    const float db = camera.toCameraSpace(b).z();
    const bool aInFront = da >= nearPlane;
    const bool bInFront = db >= nearPlane;
    if (aInFront && bInFront)
        return std::pair{a, b};
    if (!aInFront && !bInFront)
        return std::nullopt;
    // Depth is affine along the segment in scene space too, so the cut can be placed there.
    const float t = (nearPlane - da) / (db - da);
    const Vector3D cut = a + (b - a) * t;
    return aInFront ? std::pair{a, cut} : std::pair{cut, b};
}

} // namespace tk
