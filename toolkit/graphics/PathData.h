#pragma once

#include "toolkit/graphics/PathPoint.h"
#include "toolkit/graphics/PointF.h"
#include "toolkit/graphics/RectF.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

// About 50,000 track points of path text: read in a few milliseconds.
inline constexpr std::size_t kPathTextPiece = std::size_t(1) << 20;

// The geometry of a path shape: an ordered list of move, line, curve and close points in
// 32-bit floats, y growing downward. It is read from and written back to path text.
class PathData {
public:
    PathData() = default;
    // Takes the points as they are; the figure start for a later closePath() is the last move.
    explicit PathData(std::vector<PathPoint> points);

    [[nodiscard]] const std::vector<PathPoint>& points() const { return m_points; }
    [[nodiscard]] std::size_t count() const { return m_points.size(); }
    [[nodiscard]] bool isEmpty() const { return m_points.empty(); }
    void clear();
    void reserve(std::size_t count) { m_points.reserve(count); }

    // Starts a new figure at p.
    void moveTo(PointF p);
    void lineTo(PointF p);
    // Adds a cubic segment as three CurveTo points: both control points, then the end point.
    void curveTo(PointF c1, PointF c2, PointF end);
    // Adds a Close point at the start of the current figure (the origin when there is none).
    void closePath();

    // Reads path text by the rules in PathDataText.cpp. Tracks come in as "M" and a point,
    // then "L" and a point per further point; the other SVG-like letters are understood too.
    // A long text is read in pieces: betweenPieces, when given, is called each time about
    // kPathTextPiece more characters have been looked through or read, so that a caller can let
    // its window handle events meanwhile. The points are the same either way.
    [[nodiscard]] static PathData fromText(std::string_view text8bit, const std::function<void()>& betweenPieces = {});

    // Writes the points back as text: "M x,y ", "L x,y ", "C " with three pairs, "Z ".
    // Every coordinate is the float widened to double in the general number form with 15
    // significant digits and "." as separator, whatever the user's locale.
    [[nodiscard]] std::string toText() const;

    // The smallest rectangle holding every point (control points included); empty data gives
    // the null rectangle at the origin.
    [[nodiscard]] RectF bounds() const;

    [[nodiscard]] bool operator==(const PathData& other) const { return m_points == other.m_points; }

private:
    std::vector<PathPoint> m_points;
    PointF m_figureStart;
};

} // namespace tk
