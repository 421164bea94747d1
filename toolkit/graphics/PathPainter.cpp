#include "toolkit/graphics/PathPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tk {

namespace {

// The ratio of miter length to line width beyond which a corner is cut. QPen counts its limit
// as the distance from the corner point in line widths, which is half of this ratio. Beyond
// the limit Qt cuts the miter off flat at that distance rather than bevelling it.
constexpr qreal kMiterRatio = 10.0;

// Long open polylines are drawn in pieces of this many segments. Qt strokes one path of a
// million self-crossing segments in tens of seconds, while short pieces take a couple of
// seconds in all; pieces between 8 and 128 segments measured about the same.
constexpr std::size_t kChunkSegments = 64;

QPen makePen(AlphaColor color, float thickness, Qt::PenCapStyle cap)
{
    QPen pen(toQColor(color), thickness, Qt::SolidLine, cap, Qt::MiterJoin);
    pen.setMiterLimit(kMiterRatio / 2.0);
    return pen;
}

// Moves an end point of an open figure outward by half the line width along its end segment,
// so that a flat end there covers what a square end at the original point would. The first
// segment of non-zero length counts; a figure without one keeps its points.
bool extendEnd(std::vector<QPointF>& points, bool atStart, qreal halfWidth)
{
    const std::size_t n = points.size();
    const QPointF end = atStart ? points.front() : points.back();
    for (std::size_t k = 1; k < n; ++k) {
        const QPointF other = atStart ? points[k] : points[n - 1 - k];
        const QPointF d = end - other;
        const qreal length = std::hypot(d.x(), d.y());
        if (length > 0.0) {
            (atStart ? points.front() : points.back()) = end + d * (halfWidth / length);
            return true;
        }
    }
    return false;
}

// An open figure of straight segments only: the track's case, and the one that must stay fast.
void strokePolyline(QPainter& painter, std::vector<QPointF>& points, AlphaColor color, float thickness)
{
    if (points.size() < 2)
        return; // a lone move point shows nothing
    if (points.size() <= kChunkSegments + 1) {
        painter.setPen(makePen(color, thickness, Qt::SquareCap));
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
        return;
    }
    // Pieces overlap by one segment and have flat ends, so each inner corner is joined by the
    // piece that holds both its segments and no piece end sticks out. The figure's own ends get
    // their square end by being moved out by half the width.
    const qreal half = thickness / 2.0;
    const bool extended = extendEnd(points, true, half) && extendEnd(points, false, half);
    painter.setPen(makePen(color, thickness, extended ? Qt::FlatCap : Qt::SquareCap));
    for (std::size_t start = 0; start + 1 < points.size(); start += kChunkSegments - 1) {
        const std::size_t count = std::min(kChunkSegments + 1, points.size() - start);
        painter.drawPolyline(points.data() + start, static_cast<int>(count));
        if (start + count == points.size())
            break;
    }
}

// Figures with curves or closes are rare (they come only from unusual path text) and go to Qt
// as one path each, which handles them exactly.
void strokeFigurePath(QPainter& painter, const QPainterPath& path, AlphaColor color, float thickness)
{
    painter.setPen(makePen(color, thickness, Qt::SquareCap));
    painter.drawPath(path);
}

class FigureStroker {
public:
    FigureStroker(QPainter& painter, QPointF offset, AlphaColor color, float thickness)
        : m_painter(painter)
        , m_offset(offset)
        , m_color(color)
        , m_thickness(thickness)
    {
    }

    void run(const std::vector<PathPoint>& points)
    {
        const std::size_t n = points.size();
        for (std::size_t i = 0; i < n; ++i) {
            const PathPoint& p = points[i];
            const QPointF q = map(p);
            switch (p.kind) {
            case PathPointKind::MoveTo:
                flush();
                start(q);
                break;
            case PathPointKind::LineTo:
                // A line with no figure before it (its move was left out of the data) starts
                // one at its own point instead of reaching back to the origin.
                if (!m_open)
                    start(q);
                else
                    lineTo(q);
                break;
            case PathPointKind::CurveTo: {
                const QPointF c2 = i + 1 < n ? map(points[i + 1]) : q;
                const QPointF end = i + 2 < n ? map(points[i + 2]) : c2;
                i += 2;
                if (!m_open)
                    start(q);
                toPath();
                m_path.cubicTo(q, c2, end);
                m_current = end;
                break;
            }
            case PathPointKind::Close:
                if (m_open) {
                    toPath();
                    m_path.closeSubpath();
                    // Whatever follows a close continues from the figure's start.
                    m_path.moveTo(m_start);
                    m_current = m_start;
                }
                break;
            }
        }
        flush();
    }

private:
    [[nodiscard]] QPointF map(const PathPoint& p) const { return QPointF(p.x, p.y) + m_offset; }

    void start(QPointF q)
    {
        m_open = true;
        m_start = q;
        m_current = q;
        m_line.clear();
        m_line.push_back(q);
    }

    void lineTo(QPointF q)
    {
        if (m_usePath)
            m_path.lineTo(q);
        else
            m_line.push_back(q);
        m_current = q;
    }

    // Switches the current figure from a polyline to a general path.
    void toPath()
    {
        if (m_usePath)
            return;
        m_usePath = true;
        m_path = QPainterPath();
        m_path.moveTo(m_line.front());
        for (std::size_t k = 1; k < m_line.size(); ++k)
            m_path.lineTo(m_line[k]);
        m_line.clear();
    }

    void flush()
    {
        if (m_usePath)
            strokeFigurePath(m_painter, m_path, m_color, m_thickness);
        else if (m_open)
            strokePolyline(m_painter, m_line, m_color, m_thickness);
        m_open = false;
        m_usePath = false;
        m_line.clear();
        m_path = QPainterPath();
    }

    QPainter& m_painter;
    QPointF m_offset;
    AlphaColor m_color;
    float m_thickness;
    bool m_open = false;
    bool m_usePath = false;
    QPointF m_start;
    QPointF m_current;
    std::vector<QPointF> m_line;
    QPainterPath m_path;
};

} // namespace

void strokePath(QPainter& painter, const PathData& fitted, QPointF offset, AlphaColor color, float thickness,
                float opacity)
{
    if (!(thickness > 0.0f) || !(opacity > 0.0f) || fitted.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setOpacity(painter.opacity() * std::min(opacity, 1.0f));
    FigureStroker(painter, offset, color, thickness).run(fitted.points());
    painter.restore();
}

} // namespace tk
