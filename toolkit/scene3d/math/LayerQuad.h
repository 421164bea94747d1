#pragma once

#include "toolkit/scene3d/math/Camera3D.h"
#include "toolkit/scene3d/math/Matrix3D.h"
#include "toolkit/scene3d/math/ViewPoint.h"

#include <array>
#include <optional>

namespace tk {

// The textured rectangle of a 3D layer as projected into a view: the corners in the order of the
// surface's corners, top-left (surface pixel (0, 0)), top-right, bottom-right, bottom-left.
struct LayerQuad {
    // The rectangle lies this far behind the layer's origin, in the layer's own z.
    static constexpr float SurfaceDepth = 0.01f;

    std::array<ViewPoint, 4> corners;

    // True when the side toward the layer's own -z faces the camera, the only side drawn: the
    // corners then go round clockwise on the screen.
    [[nodiscard]] bool facesViewer() const;

    [[nodiscard]] constexpr bool operator==(const LayerQuad&) const = default;
};

// The rectangle's corners in the layer's own space: width x height centred on the origin, in
// the plane z = SurfaceDepth, in the order of LayerQuad::corners.
[[nodiscard]] constexpr std::array<Vector3D, 4> layerRectangleCorners(float width, float height)
{
    const float hw = width / 2, hh = height / 2, z = LayerQuad::SurfaceDepth;
    return {Vector3D(-hw, -hh, z), Vector3D(hw, -hh, z), Vector3D(hw, hh, z), Vector3D(-hw, hh, z)};
}

// The rectangle under layerToScene as seen by camera in a view of this size; nothing when a
// corner lies nearer than the near plane (the layer cannot then be drawn as one projective quad).
[[nodiscard]] std::optional<LayerQuad> projectLayerQuad(const Matrix3D& layerToScene, float width, float height,
                                                        const Camera3D& camera, float viewWidth, float viewHeight);

} // namespace tk
