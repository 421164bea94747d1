#include "toolkit/graphics/PolylineStroke.h"

#include <QtNumeric>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tk {

namespace {

double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// A segment's frame as Qt's stroker takes it: the direction of unit length, and the offset to
// its left edge, half the width along the normal (dy, -dx).
struct SegmentFrame {
    QPointF unit;
    QPointF offset;
};

SegmentFrame frameOf(QPointF a, QPointF b, double half)
{
    const QPointF d = b - a;
    const double inverse = 1.0 / std::sqrt(dot(d, d));
    return {d * inverse, QPointF(d.y(), -d.x()) * (half * inverse)};
}

// One edge of a band, from p1 to p2, running along the segment's direction `unit`.
struct Edge {
    QPointF p1, p2;
    QPointF unit;
};

enum class Crossing { None, Within, Beyond };

// Where the lines through two edges meet, by the same arithmetic as QLineF::intersects.
Crossing crossing(const Edge& e, const Edge& f, QPointF* at)
{
    const QPointF a = e.p2 - e.p1;
    const QPointF b = f.p1 - f.p2;
    const QPointF c = e.p1 - f.p1;
    const double denominator = a.y() * b.x() - a.x() * b.y();
    if (denominator == 0 || !qIsFinite(denominator))
        return Crossing::None;
    const double reciprocal = 1 / denominator;
    const double na = (b.y() * c.x() - b.x() * c.y()) * reciprocal;
    *at = e.p1 + a * na;
    if (na < 0 || na > 1)
        return Crossing::Beyond;
    const double nb = (a.x() * c.y() - a.y() * c.x()) * reciprocal;
    if (nb < 0 || nb > 1)
        return Crossing::Beyond;
    return Crossing::Within;
}

// Whether the stroker takes the corner from edge `prev` to edge `next` for its inner side: its
// test is that the turn from the short cut between the edges' ends to `prev` exceeds a right
// angle (counted anticlockwise with y up, a right angle within rounding not exceeding it).
bool turnsInward(QPointF shortCut, QPointF prev)
{
    const double d = dot(shortCut, prev);
    const double c = shortCut.y() * prev.x() - shortCut.x() * prev.y();
    const double scale = std::sqrt(dot(shortCut, shortCut) * dot(prev, prev));
    if (!(scale > 0.0))
        return false; // an edge of no length: the stroker's angle is 0
    if (c > 0.0 && std::abs(d) <= 1.5e-12 * scale)
        return false; // a right angle, as the stroker's comparison takes it
    return d < 0.0 || c < 0.0;
}

// Whether the piece from point `from`, `length` long before segment k, ends with that segment
// (adding its length): at pieceLength, at the most segments a piece takes, or at the figure's
// last segment.
bool endsPiece(const std::vector<QPointF>& q, std::size_t k, std::size_t from, double& length, double pieceLength)
{
    constexpr std::size_t kMaxSegments = 32;
    const QPointF d = q[k + 1] - q[k];
    length += std::abs(d.x()) + std::abs(d.y());
    return length >= pieceLength || k + 1 - from >= kMaxSegments || k + 2 == q.size();
}

class FigureStroker {
public:
    FigureStroker(const std::vector<QPointF>& points, double width, double miterLimit, double pieceLength,
                  StrokePieceSink& sink)
        : m_q(points)
        , m_half(width / 2.0)
        , m_miterLength(width * miterLimit)
        , m_farthest(std::sqrt(m_half * m_half + m_miterLength * m_miterLength) * (1.0 + 1e-6))
        , m_pieceLength(pieceLength)
        , m_sink(sink)
    {
    }

    // Strokes the pieces from point `first` to point `end`, where pieces start and end.
    void run(std::size_t first, std::size_t end)
    {
        if (end >= m_q.size() || first >= end)
            return; // a lone point shows nothing
        // Consecutive segments go into one piece until it is long enough to be left out on its
        // own where the pixels under it are full already.
        std::size_t from = first;
        double length = 0.0;
        for (std::size_t k = first; k < end; ++k) {
            if (endsPiece(m_q, k, from, length, m_pieceLength) || k + 1 == end) {
                if (!quickLookCovers(from, k + 1))
                    repeatOrAdd(from, k + 1);
                from = k + 1;
                length = 0.0;
            }
        }
        for (Slot& slot : m_slots) {
            if (slot.weight > 0.0f)
                addPiece(slot.from, slot.to, slot.weight);
        }
    }

private:
    static constexpr std::size_t kSlots = 4096;
    static constexpr int kQuickMisses = 32;

    struct Slot {
        std::size_t from = 0;
        std::size_t to = 0;
        std::uint64_t hash = 0;
        float weight = 0.0f;
    };

    // A piece's outline depends on its points and the one after (for the corner at its end),
    // and on whether it starts or ends the figure.
    [[nodiscard]] std::size_t lastPointUsed(std::size_t to) const { return std::min(to + 1, m_q.size() - 1); }

    [[nodiscard]] bool samePiece(const Slot& slot, std::size_t from, std::size_t to) const
    {
        if (slot.to - slot.from != to - from || (slot.from == 0) != (from == 0)
            || (lastPointUsed(slot.to) == slot.to) != (lastPointUsed(to) == to))
            return false;
        for (std::size_t k = 0; k <= lastPointUsed(to) - from; ++k) {
            const QPointF a = m_q[slot.from + k];
            const QPointF b = m_q[from + k];
            if (a.x() != b.x() || a.y() != b.y())
                return false;
        }
        return true;
    }

    // A piece seen again (a track going back and forth over the same points) adds to the weight
    // of the first instead of being drawn again. Pieces that do not repeat soon are drawn when a
    // later one takes their slot.
    void repeatOrAdd(std::size_t from, std::size_t to)
    {
        if (m_slots.empty())
            m_slots.resize(kSlots);
        std::uint64_t h = (to - from) * 0x9E3779B97F4A7C15ULL + (from == 0 ? 1 : 0) + (to + 1 >= m_q.size() ? 2 : 0);
        for (std::size_t k = from; k <= lastPointUsed(to); ++k) {
            for (double v : {m_q[k].x(), m_q[k].y()})
                h ^= std::bit_cast<std::uint64_t>(v) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
        }
        Slot& slot = m_slots[(h ^ (h >> 29)) & (kSlots - 1)];
        if (slot.weight > 0.0f && slot.hash == h && slot.weight < 1.0e6f && samePiece(slot, from, to)) {
            slot.weight += 1.0f;
            return;
        }
        if (slot.weight > 0.0f)
            addPiece(slot.from, slot.to, slot.weight);
        slot = {from, to, h, 1.0f};
    }

    // The frame of segment k, worked out for the piece being drawn (its segments and the one
    // after it), so that a long figure needs no list of frames of its own.
    [[nodiscard]] const SegmentFrame& frame(std::size_t k) const { return m_frames[k - m_framesFrom]; }
    void workOutFrames(std::size_t from, std::size_t to)
    {
        m_framesFrom = from;
        m_frames.clear();
        for (std::size_t k = from; k <= to && k + 1 < m_q.size(); ++k)
            m_frames.push_back(frameOf(m_q[k], m_q[k + 1], m_half));
    }

    // A quick look whether the pixels within the farthest reach of any corner are full already,
    // before anything else is worked out for the piece. Where such looks keep failing (a track
    // that covers little twice) only one piece in 16 is looked at, until one succeeds.
    bool quickLookCovers(std::size_t from, std::size_t to)
    {
        ++m_pieces;
        if (m_quickMisses >= kQuickMisses && (m_pieces & 15U) != 0)
            return false;
        if (m_sink.coveredAround(&m_q[from], static_cast<int>(to - from + 1), m_farthest, true)) {
            m_quickMisses = 0;
            return true;
        }
        ++m_quickMisses;
        return false;
    }

    // How far the outline of the piece reaches from its points: half the width along its bands,
    // a little more at its square ends, and at a corner turning by t, the miter's tip at half
    // the width over cos(t / 2), or where a miter beyond the limit is cut off.
    [[nodiscard]] double reachOf(std::size_t from, std::size_t to) const
    {
        const std::size_t lastPoint = m_q.size() - 1;
        double leastCos = 1.0;
        for (std::size_t k = from + 1; k <= to && k < lastPoint; ++k)
            leastCos = std::min(leastCos, dot(frame(k - 1).unit, frame(k).unit));
        double reach = (from == 0 || to == lastPoint) ? m_half * std::sqrt(2.0) : m_half;
        if (leastCos < 1.0) {
            const double halfCos2 = (1.0 + leastCos) / 2.0; // cos(t / 2) squared
            reach = std::max(reach, halfCos2 > 0.0 ? std::min(m_half / std::sqrt(halfCos2), m_farthest) : m_farthest);
        }
        return reach * (1.0 + 1e-6);
    }

    [[nodiscard]] Edge leftEdge(std::size_t k) const
    {
        return {m_q[k] + frame(k).offset, m_q[k + 1] + frame(k).offset, frame(k).unit};
    }
    [[nodiscard]] Edge rightEdge(std::size_t k) const
    {
        return {m_q[k + 1] - frame(k).offset, m_q[k] - frame(k).offset, -frame(k).unit};
    }

    // What one side of a corner puts into the outline between the end of the incoming edge
    // `prev` and the start of the outgoing edge `next`: the miter's points on the outer side,
    // the corner point itself on the inner side, nothing where the edges meet already. The same
    // decisions, in the same order, as the stroker's.
    void corner(const Edge& prev, const Edge& next, QPointF cornerPoint, std::vector<QPointF>& out) const
    {
        if (qFuzzyCompare(prev.p2.x(), next.p1.x()) && qFuzzyCompare(prev.p2.y(), next.p1.y()))
            return; // a straight continuation
        QPointF isect;
        const Crossing type = crossing(prev, next, &isect);
        if (type == Crossing::Within || turnsInward(next.p1 - prev.p2, prev.p2 - prev.p1)) {
            out.push_back(cornerPoint);
            return;
        }
        const QPointF toTip = isect - prev.p2;
        if (type == Crossing::None || std::sqrt(dot(toTip, toTip)) > m_miterLength) {
            // Too long a miter is cut off where both edges, drawn on, reach the limit's length.
            out.push_back(prev.p2 + prev.unit * m_miterLength);
            out.push_back(next.p1 - next.unit * m_miterLength);
            return;
        }
        out.push_back(isect);
    }

    // The outline of segments from..to-1 as one polygon, the stroker's own points in its own
    // order: along the left edges with the corners between them, across the end (the square
    // end of the figure, or through the end point where the figure goes on, with the corner
    // there on both sides), back along the right edges with their corners, and across the
    // start (the square start, or through the start point). Pieces meet in the edges through
    // their shared end point, which run once each way.
    void addPiece(std::size_t from, std::size_t to, float weight)
    {
        workOutFrames(from, to);
        // Where everything within reach of the piece's points is full already, it would add
        // nothing.
        if (m_sink.coveredAround(&m_q[from], static_cast<int>(to - from + 1), reachOf(from, to), false))
            return;
        std::vector<QPointF>& polygon = m_polygon;
        polygon.clear();
        const std::size_t last = m_q.size() - 2; // the figure's last segment
        for (std::size_t k = from; k < to; ++k) {
            const Edge left = leftEdge(k);
            polygon.push_back(left.p1);
            polygon.push_back(left.p2);
            if (k + 1 < to)
                corner(left, leftEdge(k + 1), m_q[k + 1], polygon);
        }
        const std::size_t end = to - 1;
        if (end == last) {
            // The square end as the stroker adds it: both edges drawn on by half the width.
            polygon.push_back(leftEdge(end).p2 + frame(end).unit * m_half);
            polygon.push_back(rightEdge(end).p1 + frame(end).unit * m_half);
        } else {
            const Edge nextLeft = leftEdge(to);
            const std::size_t before = polygon.size();
            corner(leftEdge(end), nextLeft, m_q[to], polygon);
            if (polygon.size() > before && polygon.back() != m_q[to])
                polygon.push_back(nextLeft.p1);
            else
                polygon.resize(before);
            polygon.push_back(m_q[to]);
            // The stroker's way back along the figure meets the same corner from the other side.
            const Edge backIn = rightEdge(to);
            const std::size_t at = polygon.size();
            polygon.push_back(backIn.p2);
            corner(backIn, rightEdge(end), m_q[to], polygon);
            if (polygon.size() == at + 1 || polygon.back() == m_q[to])
                polygon.resize(at);
        }
        for (std::size_t k = to; k-- > from;) {
            const Edge right = rightEdge(k);
            polygon.push_back(right.p1);
            polygon.push_back(right.p2);
            if (k > from)
                corner(right, rightEdge(k - 1), m_q[k], polygon);
        }
        if (from == 0) {
            polygon.push_back(rightEdge(0).p2 - frame(0).unit * m_half);
            polygon.push_back(leftEdge(0).p1 - frame(0).unit * m_half);
        } else {
            polygon.push_back(m_q[from]);
        }
        m_sink.addPolygon(polygon.data(), static_cast<int>(polygon.size()), weight);
    }

    const std::vector<QPointF>& m_q;
    double m_half;
    double m_miterLength;
    double m_farthest; // how far the outline reaches from the points at most
    std::size_t m_pieces = 0;
    int m_quickMisses = 0;
    double m_pieceLength;
    StrokePieceSink& m_sink;
    std::vector<SegmentFrame> m_frames;
    std::size_t m_framesFrom = 0;
    std::vector<Slot> m_slots;
    std::vector<QPointF> m_polygon;
};

} // namespace

PolylineStroke::PolylineStroke(std::vector<QPointF>& points, double width, double miterLimit, double pieceLength)
    : m_points(points)
    , m_width(width)
    , m_miterLimit(miterLimit)
    , m_pieceLength(pieceLength)
{
    // The stroker skips a segment whose ends compare equal and carries on from its start.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (kept == 0 || points[i] != points[kept - 1])
            points[kept++] = points[i];
    }
    points.resize(kept);
}

std::vector<std::size_t> PolylineStroke::pieceEndsFrom(const std::vector<std::size_t>& near) const
{
    const std::size_t total = segments();
    std::vector<std::size_t> ends;
    ends.reserve(near.size());
    // Pieces are cut by walking the figure from its start.
    std::size_t from = 0;
    double length = 0.0;
    std::size_t k = 0;
    for (const std::size_t wanted : near) {
        while (from < wanted && k + 1 < total) {
            if (endsPiece(m_points, k, from, length, m_pieceLength)) {
                from = k + 1;
                length = 0.0;
            }
            ++k;
        }
        ends.push_back(from >= wanted ? from : total);
    }
    return ends;
}

void PolylineStroke::stroke(std::size_t from, std::size_t to, StrokePieceSink& sink) const
{
    FigureStroker(m_points, m_width, m_miterLimit, m_pieceLength, sink).run(from, to);
}

} // namespace tk
