/*
 * Builds the two camera matrices for row vectors: lookAt takes scene points to camera space, and
 * perspective takes those to clip space, so the product is lookAt * perspective.
 */
#include "toolkit/scene3d/math/Matrix3D.h"

#include <QtGlobal>

#include <cmath>

namespace tk {

Matrix3D Matrix3D::perspective(float fovYRadians, float aspect, float nearPlane, float farPlane)
{
    Q_ASSERT_X(aspect > 0 && nearPlane > 0 && farPlane > nearPlane, "Matrix3D::perspective",
               "the caller must give a positive aspect and 0 < near < far");
    const float ys = 1.0f / std::tan(fovYRadians / 2);
    const float xs = ys / aspect;
    // Chosen so that z divided by w runs from 0 to 1: with near 1 and far 5, zs is 1.25, and depth
    // 5 gives (6.25 - 1.25) / 5 = 1.
    const float zs = farPlane / (farPlane - nearPlane);
    return {xs, 0, 0, 0,
            0, ys, 0, 0,
            0, 0, zs, 1,
            0, 0, -nearPlane * zs, 0};
}

Matrix3D Matrix3D::lookAt(Vector3D eye, Vector3D target, Vector3D up)
{
    const Vector3D zAxis = (target - eye).normalized();
    // The camera's y axis points down the screen, so it starts from -up.
    const Vector3D xAxis = Vector3D::crossProduct(-up, zAxis).normalized();
    // normalized() keeps a zero vector zero, so a parallel up, or an eye equal to target, shows
    // here.
    Q_ASSERT_X(xAxis != Vector3D(), "Matrix3D::lookAt", "the caller gave an up parallel to the line of sight");
    const Vector3D yAxis = Vector3D::crossProduct(zAxis, xAxis);
    // The axes fill the columns, so p * M takes a dot product with each; the bottom row brings eye
    // to the origin.
    return {xAxis.x(), yAxis.x(), zAxis.x(), 0,
            xAxis.y(), yAxis.y(), zAxis.y(), 0,
            xAxis.z(), yAxis.z(), zAxis.z(), 0,
            -Vector3D::dotProduct(xAxis, eye), -Vector3D::dotProduct(yAxis, eye), -Vector3D::dotProduct(zAxis, eye), 1};
}

} // namespace tk
