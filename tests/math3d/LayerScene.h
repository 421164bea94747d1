#pragma once

// The 3D view's layer as the window stores it, and measures of its projected picture.

#include "toolkit/scene3d/math/Camera3D.h"
#include "toolkit/scene3d/math/LayerQuad.h"
#include "toolkit/scene3d/math/Transform3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tk::test {

inline constexpr float LayerWidth = 17.96428680419922f;
inline constexpr float LayerHeight = 15.61045074462891f;
inline constexpr float ViewWidth = 888.0f;
inline constexpr float ViewHeight = 616.0f;

// Position, angles and orientation exactly as stored, before any handler runs.
inline Transform3D storedLayer()
{
    Transform3D t;
    t.setPosition({2.43826866149902f, -0.26840877532959f, 2.07744074032234E-6f});
    t.restoreRotation({-20, 0, 0}, Quaternion3D(-0.173648178577423f, 0, 0, 0.984807789325714f));
    return t;
}

// The layer after the handlers wrote a tilt, a push-back, a spin and a scale, in that order.
inline Transform3D posedLayer(float tilt, float pushBack, float spin, float scale)
{
    Transform3D t = storedLayer();
    t.setRotationAngle(Axis3D::X, tilt);
    t.setPosition({t.position().x(), t.position().y(), pushBack});
    t.setRotationAngle(Axis3D::Z, spin);
    t.setScale({scale, scale, 1});
    return t;
}

inline LayerQuad projectedLayer(const Transform3D& layer, float viewWidth = ViewWidth, float viewHeight = ViewHeight)
{
    const auto quad = projectLayerQuad(layer.matrix(), LayerWidth, LayerHeight, Camera3D::designCamera(),
                                       viewWidth, viewHeight);
    EXPECT_TRUE(quad.has_value()) << "the layer should lie wholly beyond the near plane";
    return quad.value_or(LayerQuad{});
}

// The pixel the centre of the layer's rectangle shows at.
inline ViewPoint projectedCentre(const Transform3D& layer, float viewWidth = ViewWidth, float viewHeight = ViewHeight)
{
    const auto p = Camera3D::designCamera().projectToView(layer.matrix().mapPoint({0, 0, LayerQuad::SurfaceDepth}),
                                                          viewWidth, viewHeight);
    EXPECT_TRUE(p.has_value());
    return p.value_or(ViewPoint{});
}

inline float distance(ViewPoint a, ViewPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

inline float topEdge(const LayerQuad& q) { return distance(q.corners[0], q.corners[1]); }
inline float bottomEdge(const LayerQuad& q) { return distance(q.corners[3], q.corners[2]); }
inline float leftEdge(const LayerQuad& q) { return distance(q.corners[0], q.corners[3]); }

} // namespace tk::test
