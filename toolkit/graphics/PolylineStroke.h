#pragma once

#include <QPointF>

#include <cstddef>
#include <vector>

namespace tk {

// Receives the pieces of a stroke, each the outline of a run of consecutive segments. Everything
// a piece covers counts once per unit of weight; where pieces overlap, their coverage adds up,
// the way an anti-aliased fill of the whole outline with the non-zero rule counts it. Together
// the pieces' edges are the outline's own edges, point for point, and the edges by which
// pieces meet run once each way.
class StrokePieceSink {
public:
    virtual ~StrokePieceSink() = default;
    virtual void addPolygon(const QPointF* points, int count, float weight) = 0;
    // True when nothing within reach of the polyline through the points can add anything: a
    // piece of the stroke along them is then left out. A quick look may answer false where a
    // closer one would not; it comes before the piece's outline is worked out at all.
    virtual bool coveredAround(const QPointF* points, int count, double reach, bool quick)
    {
        Q_UNUSED(points);
        Q_UNUSED(count);
        Q_UNUSED(reach);
        Q_UNUSED(quick);
        return false;
    }
};

// Cuts the stroke of one open figure of straight segments into pieces whose coverage, added
// up, is that of the outline Qt's stroker builds for the same figure with square ends and
// mitred corners: each segment is a band of the line's width, the first and last reach half
// the width past the figure's ends, and each corner adds on its outer side the miter between
// the two bands' edges. A miter longer than miterLimit widths (Qt's measure: from the end of the
// band's edge to the miter's tip) is cut off where its edges reach that length. Repeated
// points are left out as the stroker leaves them.
//
// Consecutive segments are handed over as one piece, the outline of that part of the figure,
// until the piece is about pieceLength long (measured along x plus along y), so that a piece
// can be left out where it would add nothing. Pieces that repeat one another exactly (a track
// going back and forth between the same points) are handed over once with their count as
// weight.
//
// Since the pieces' coverage only adds up, runs of whole pieces can go to separate sinks (one
// per thread) whose coverage is added up at the end: each run is cut into the same pieces as
// the whole figure is.
class PolylineStroke {
public:
    // The stroke of the figure through points, which are left with the repeated ones taken out
    // and must outlive the stroke.
    PolylineStroke(std::vector<QPointF>& points, double width, double miterLimit, double pieceLength);

    [[nodiscard]] std::size_t segments() const { return m_points.size() < 2 ? 0 : m_points.size() - 1; }

    // Where runs of whole pieces may start near the given points (in rising order): for each,
    // the first point at or after it where a piece ends, or the figure's last point.
    [[nodiscard]] std::vector<std::size_t> pieceEndsFrom(const std::vector<std::size_t>& near) const;

    // Hands the pieces of the run from point `from` to point `to` over to sink (from and to as
    // pieceEndsFrom() gives them; the whole figure is the run from 0 to segments()).
    void stroke(std::size_t from, std::size_t to, StrokePieceSink& sink) const;

private:
    const std::vector<QPointF>& m_points;
    double m_width;
    double m_miterLimit;
    double m_pieceLength;
};

} // namespace tk
