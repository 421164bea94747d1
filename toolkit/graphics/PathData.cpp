/*
 * Collects path points in drawing order and measures their box. A move also records its point as
 * the figure start, which a later close copies into its own point. Lines and curves leave that
 * start unchanged.
 */
#include "toolkit/graphics/PathData.h"

#include <algorithm>

namespace tk {

PathData::PathData(std::vector<PathPoint> points)
    : m_points(std::move(points))
{
    // Searches from the back for the last move; without one the figure start stays at the origin.
    const auto lastMove = std::find_if(m_points.rbegin(), m_points.rend(),
                                       [](const PathPoint& p) { return p.kind == PathPointKind::MoveTo; });
    if (lastMove != m_points.rend())
        m_figureStart = lastMove->point();
}

void PathData::clear()
{
    m_points.clear();
    m_figureStart = {};
}

void PathData::moveTo(PointF p)
{
    m_points.push_back({PathPointKind::MoveTo, p.x, p.y});
    m_figureStart = p;
}

void PathData::lineTo(PointF p)
{
    m_points.push_back({PathPointKind::LineTo, p.x, p.y});
}

void PathData::curveTo(PointF c1, PointF c2, PointF end)
{
    m_points.push_back({PathPointKind::CurveTo, c1.x, c1.y});
    m_points.push_back({PathPointKind::CurveTo, c2.x, c2.y});
    m_points.push_back({PathPointKind::CurveTo, end.x, end.y});
}

void PathData::closePath()
{
    // The figure start survives the close, so further lines without a new move close to the same
    // point.
    m_points.push_back({PathPointKind::Close, m_figureStart.x, m_figureStart.y});
}

RectF PathData::bounds() const
{
    if (m_points.empty())
        return {};
    // Seeded from the first point, not zeros: (5,5) and (9,7) give 5 to 9 across, without reaching
    // to the origin.
    RectF box{m_points.front().x, m_points.front().y, m_points.front().x, m_points.front().y};
    for (const PathPoint& p : m_points) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

} // namespace tk
