#include "toolkit/graphics/PathPainter.h"

#include "toolkit/graphics/CoverageMask.h"
#include "toolkit/graphics/PolylineStroke.h"
#include "toolkit/graphics/StrokeThreads.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace tk {

namespace {

// The ratio of miter length to line width beyond which a corner is cut. QPen counts its limit
// as the distance from the corner point in line widths, which is half of this ratio. Beyond
// the limit Qt cuts the miter off flat at that distance rather than bevelling it.
constexpr qreal kMiterRatio = 10.0;

// Long open polylines are drawn in pieces of this many segments where the mask below cannot
// be used. Qt strokes one path of a million self-crossing segments in tens of seconds, while
// short pieces take a couple of seconds in all; pieces between 8 and 128 segments measured
// about the same.
constexpr std::size_t kChunkSegments = 64;

// A stroke reaches the mask in pieces of about this many device pixels of the figure's length,
// each left out where the pixels under it are full already.
constexpr double kPieceLength = 24.0;

// Hands the pieces of a stroke over to one mask in device pixels.
class MaskSink final : public StrokePieceSink {
public:
    // scale: the most the transform stretches any distance.
    MaskSink(CoverageMask& mask, const QTransform& toDevice, double scale)
        : m_mask(mask)
        , m_toDevice(toDevice)
        , m_scale(scale)
    {
    }

    void addPolygon(const QPointF* points, int count, float weight) override
    {
        m_mask.addPolygon(mapped(points, count), count, weight);
    }

    bool coveredAround(const QPointF* points, int count, double reach, bool quick) override
    {
        // The transform stretches no distance by more than m_scale; the grid of the mask moves
        // points by less than a 64th of a pixel.
        return m_mask.isFullAround(mapped(points, count), count, reach * m_scale + 1.0 / 64.0,
                                   quick ? CoverageMask::Look::Quick : CoverageMask::Look::Close);
    }

private:
    const QPointF* mapped(const QPointF* points, int count)
    {
        m_mapped.resize(std::size_t(count));
        const QTransform& m = m_toDevice;
        for (int i = 0; i < count; ++i) {
            const QPointF p = points[i];
            m_mapped[std::size_t(i)] = {m.m11() * p.x() + m.m21() * p.y() + m.dx(), m.m12() * p.x() + m.m22() * p.y() + m.dy()};
        }
        return m_mapped.data();
    }

    CoverageMask& m_mask;
    const QTransform& m_toDevice;
    double m_scale;
    std::vector<QPointF> m_mapped;
};

// The stroke of the open figures of one path, worked out in a coverage mask of our own and laid
// over the painter's device in one go. It covers the pixels as Qt's stroker and anti-aliased
// fill would for the same figures, but in time that grows with the figures' length only: Qt's
// rasterizer slows down with every crossing of the outline within a pixel row.
class MaskStroke {
public:
    // The painters the mask serves: affine transforms and source-over, which is what the
    // shapes paint with. Others are left to Qt.
    static bool suits(const QPainter& painter)
    {
        return painter.device() != nullptr && painter.deviceTransform().type() < QTransform::TxProject
            && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    }

    // userBounds: the figures' points in user space; the stroke reaches at most `reach` past them.
    MaskStroke(QPainter& painter, const QRectF& userBounds, double reach, AlphaColor color, float thickness)
        : m_painter(painter)
        , m_toDevice(painter.deviceTransform())
        , m_mask(maskArea(painter, m_toDevice, userBounds.adjusted(-reach, -reach, reach, reach)))
        , m_color(color)
        , m_thickness(thickness)
    {
        const double scale = std::sqrt(m_toDevice.m11() * m_toDevice.m11() + m_toDevice.m12() * m_toDevice.m12()
                                       + m_toDevice.m21() * m_toDevice.m21() + m_toDevice.m22() * m_toDevice.m22());
        m_scale = scale > 0.0 ? scale : 1.0;
    }

    // Strokes one open figure; its points are used up. A long figure is worked out on several
    // threads at once, each part into a mask of its own, added to this one at the end: coverage
    // only adds up, so the pixels are the same. The parts are runs of the figure's pieces, or,
    // when asked for (StrokeSplit), bands of the area's rows.
    void addFigure(std::vector<QPointF>& points)
    {
        if (m_mask.area().isEmpty())
            return;
        const PolylineStroke stroke(points, m_thickness, kMiterRatio / 2.0, kPieceLength / m_scale);
        const std::size_t segments = stroke.segments();
        const int parts = strokePartsFor(segments, CoverageMask::bytesFor(m_mask.area().size()));
        if (parts <= 1) {
            MaskSink sink(m_mask, m_toDevice, m_scale);
            stroke.stroke(0, segments, sink);
            return;
        }
        // Each mask is made on the thread that fills it, in that thread's memory for masks.
        std::vector<std::optional<CoverageMask>> masks(static_cast<std::size_t>(parts));
        const QRect area = m_mask.area();
        if (strokeThreading().split == StrokeSplit::Bands) {
            // Each band of rows takes every piece, each mask the share of its own rows.
            auto strokeBand = [&](int part) {
                CoverageMask& mask = part == 0 ? m_mask : masks[std::size_t(part)].emplace(area);
                mask.keepToRows(area.top() + area.height() * part / parts,
                                area.top() + area.height() * (part + 1) / parts);
                MaskSink sink(mask, m_toDevice, m_scale);
                stroke.stroke(0, segments, sink);
            };
            runStrokeParts(parts, strokeBand);
            m_mask.keepToRows(area.top(), area.top() + area.height());
        } else {
            std::vector<std::size_t> near;
            for (int part = 0; part <= parts; ++part)
                near.push_back(segments * std::size_t(part) / std::size_t(parts));
            const std::vector<std::size_t> runs = stroke.pieceEndsFrom(near);
            auto strokeRun = [&](int part) {
                if (runs[std::size_t(part)] >= runs[std::size_t(part) + 1])
                    return;
                CoverageMask& mask = part == 0 ? m_mask : masks[std::size_t(part)].emplace(area);
                MaskSink sink(mask, m_toDevice, m_scale);
                stroke.stroke(runs[std::size_t(part)], runs[std::size_t(part) + 1], sink);
            };
            runStrokeParts(parts, strokeRun);
        }
        for (std::optional<CoverageMask>& mask : masks) {
            if (mask)
                m_mask.absorb(*mask);
        }
    }

    // Lays the stroke over the device with the painter's opacity and clip: straight onto an
    // image where the painter's state allows, else as a picture through the painter.
    void finish()
    {
        if (m_mask.touched().isEmpty())
            return;
        if (blendOntoImage())
            return;
        QImage placed = m_mask.toImage(m_color);
        const qreal ratio = m_painter.device()->devicePixelRatio();
        const QRect part = m_mask.touched();
        placed.setDevicePixelRatio(ratio);
        m_painter.save();
        m_painter.resetTransform();
        m_painter.drawImage(QPointF(part.left() / ratio, part.top() / ratio), placed);
        m_painter.restore();
    }

private:
    bool blendOntoImage()
    {
        QPaintDevice* device = m_painter.device();
        if (device->devType() != QInternal::Image || m_painter.opacity() != 1.0)
            return false;
        auto* image = static_cast<QImage*>(device);
        if (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32)
            return false;
        QRect clip = image->rect();
        if (m_painter.hasClipping()) {
            // Only a clip to whole device pixels is taken here; any other goes through Qt.
            if (m_toDevice.type() > QTransform::TxScale)
                return false;
            const QRegion region = m_painter.clipRegion();
            if (region.rectCount() != 1)
                return false;
            const QRectF deviceClip = m_toDevice.mapRect(m_painter.clipBoundingRect());
            const QRect whole = deviceClip.toRect();
            if (QRectF(whole) != deviceClip)
                return false;
            clip &= whole;
        }
        m_mask.blendOnto(*image, clip, m_color);
        return true;
    }

    static QRect maskArea(const QPainter& painter, const QTransform& toDevice, const QRectF& userBox)
    {
        const QPaintDevice* device = painter.device();
        QRect deviceRect;
        if (device->devType() == QInternal::Image)
            deviceRect = QRect(QPoint(0, 0), static_cast<const QImage*>(device)->size());
        else
            deviceRect = QRect(0, 0, static_cast<int>(std::ceil(device->width() * device->devicePixelRatio())),
                               static_cast<int>(std::ceil(device->height() * device->devicePixelRatio())));
        QRectF box = toDevice.mapRect(userBox);
        if (painter.hasClipping())
            box &= toDevice.mapRect(painter.clipBoundingRect());
        if (!box.isValid() || !std::isfinite(box.width()) || !std::isfinite(box.height()))
            return {};
        return deviceRect & box.toAlignedRect().adjusted(-1, -1, 1, 1);
    }

    QPainter& m_painter;
    QTransform m_toDevice;
    CoverageMask m_mask;
    AlphaColor m_color;
    float m_thickness;
    double m_scale = 1.0;
};

// Qt draws lines no wider than a device pixel with its hairline stroker, which has a look of
// its own and takes time in proportion to the lines' length whatever their shape.
bool drawsAsHairline(const QPainter& painter, float thickness)
{
    const QTransform& m = painter.deviceTransform();
    const double scale = std::sqrt(std::max(m.m11() * m.m11() + m.m12() * m.m12(), m.m21() * m.m21() + m.m22() * m.m22()));
    return thickness * scale <= 1.0;
}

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
    if (points.size() <= kChunkSegments + 1 || drawsAsHairline(painter, thickness)) {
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

std::vector<QPointF>& threadLine()
{
    thread_local std::vector<QPointF> line;
    return line;
}

class FigureStroker {
public:
    FigureStroker(QPainter& painter, QPointF offset, AlphaColor color, float thickness, MaskStroke* mask)
        : m_painter(painter)
        , m_offset(offset)
        , m_color(color)
        , m_thickness(thickness)
        , m_mask(mask)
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
        else if (m_open && m_mask)
            m_mask->addFigure(m_line);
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
    MaskStroke* m_mask;
    bool m_open = false;
    bool m_usePath = false;
    QPointF m_start;
    QPointF m_current;
    // The figure's points, in memory kept for the thread: a long track is painted again on every
    // change of colour or width, and fresh memory for a million points costs more than the rest.
    std::vector<QPointF>& m_line = threadLine();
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
    if (MaskStroke::suits(painter) && !drawsAsHairline(painter, thickness)) {
        const RectF box = fitted.bounds();
        const QRectF userBounds = QRectF(box.left, box.top, box.width(), box.height()).translated(offset);
        // Square ends reach half the width past the end points; a miter cut at its limit reaches
        // the limit's length past the end of the band's edge.
        const double reach = thickness * (kMiterRatio / 2.0 + 1.0) + 1.0;
        MaskStroke mask(painter, userBounds, reach, color, thickness);
        FigureStroker(painter, offset, color, thickness, &mask).run(fitted.points());
        mask.finish();
    } else {
        FigureStroker(painter, offset, color, thickness, nullptr).run(fitted.points());
    }
    painter.restore();
}

} // namespace tk
