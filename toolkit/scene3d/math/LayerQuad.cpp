/*
 * Carries a layer's rectangle through the scene transform and the camera into view pixels, and
 * tells from the winding of the result which side is seen.
 */
#include "toolkit/scene3d/math/LayerQuad.h"

namespace tk {

bool LayerQuad::facesViewer() const
{
    // Twice the signed area; with y downward, clockwise on the screen is positive.
    float area = 0;
    // The unit square (0,0), (1,0), (1,1), (0,1) sums to 0 + 1 + 1 + 0 = 2; an edge-on quad sums
    // to 0 and counts as not facing.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const ViewPoint& p = corners[i];
        const ViewPoint& q = corners[(i + 1) % corners.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return area > 0;
}

std::optional<LayerQuad> projectLayerQuad(const Matrix3D& layerToScene, float width, float height,
                                          const Camera3D& camera, float viewWidth, float viewHeight)
{
    LayerQuad quad;
    const auto own = layerRectangleCorners(width, height);
    for (std::size_t i = 0; i < own.size(); ++i) {
        const auto projected = camera.projectToView(layerToScene.mapPoint(own[i]), viewWidth, viewHeight);
        if (!projected)
            return std::nullopt;
        quad.corners[i] = *projected;
    }
    return quad;
}

} // namespace tk
