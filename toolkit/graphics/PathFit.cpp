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
    return {bounds.topLeft(), targetWidth / extentX, targetHeight / extentY};
}

PathData fitPathToSize(const PathData& data, float width, float height, float strokeInset)
{
    if (data.isEmpty())
        return {};
    const FitTransform fit = fitTransform(data.bounds(), width, height, strokeInset);
    std::vector<PathPoint> fitted;
    fitted.reserve(data.count());
    for (const PathPoint& p : data.points()) {
        const PointF q = fit.map(p.point());
        fitted.push_back({p.kind, q.x, q.y});
    }
    return PathData(std::move(fitted));
}

} // namespace tk
