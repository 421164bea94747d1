/*
 * Stretches path data to a target size: the bounding box gives one transform, which then maps the
 * points in order into a new vector.
 */
#include "toolkit/graphics/PathFit.h"

namespace tk {

namespace {

constexpr float kZeroExtent = 0.001f;

} // namespace

FitTransform fitTransform(const RectF& bounds, float width, float height, float strokeInset)
{
    float extentX = bounds.width();
    float extentY = bounds.height();
    if (extentX == 0.0f)
        extentX = kZeroExtent;
    if (extentY == 0.0f)
        extentY = kZeroExtent;
    const float targetWidth = width - strokeInset;
    const float targetHeight = height - strokeInset;
    // With bounds from x = 10 to 60, width 102 and inset 2, the x factor is 100 / 50 = 2.
    return {bounds.topLeft(), targetWidth / extentX, targetHeight / extentY};
}

PathData fitPathToSize(const PathData& data, float width, float height, float strokeInset,
                       const std::function<void()>& betweenPieces)
{
    if (data.isEmpty())
        return {};
    const FitTransform fit = fitTransform(data.bounds(), width, height, strokeInset);
    const std::vector<PathPoint>& points = data.points();
    std::vector<PathPoint> fitted;
    fitted.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The first call comes at index 524288, so a path of exactly that many points makes none.
        if (i > 0 && i % kPathFitPiece == 0 && betweenPieces)
            betweenPieces();
        const PointF q = fit.map(points[i].point());
        fitted.push_back({points[i].kind, q.x, q.y});
    }
    return PathData(std::move(fitted));
}

} // namespace tk
