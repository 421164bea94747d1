// The points of a load's path, built as its text is written.
#include "import/PathDataBuilder.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>

namespace track {

namespace {

constexpr bool isDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

// "-?digits[.digits]": written so between "M" or "L", "," and the next "L" (or the end), the
// path reader takes the whole text as one number run and reads it as the nearest double.
bool isPlainNumber(const CoordinateText& coordinate)
{
    if (!coordinate.text.isEmpty())
        return false;
    const char* p = coordinate.ascii.data();
    const char* end = p + coordinate.ascii.size();
    if (p != end && *p == '-')
        ++p;
    if (p == end || !isDigit(*p) || !isDigit(end[-1]))
        return false;
    // Between a first and a last digit: digits and one '.' at most.
    int points = 0;
    for (const char* c = p + 1; c < end - 1; ++c) {
        if (!isDigit(*c)) {
            if (*c != '.')
                return false;
            ++points;
        }
    }
    return points <= 1;
}

// A plain number the table read as zero although it holds a digit that is not: too small for a
// double ("0." and hundreds of zeros, then a digit). The table takes it for zero, the path
// reader for no number, which leaves its point out.
bool isUnderflow(const CoordinateText& coordinate, double value)
{
    return value == 0.0
        && std::any_of(coordinate.ascii.begin(), coordinate.ascii.end(), [](char c) { return c >= '1' && c <= '9'; });
}

} // namespace

void PathDataBuilder::reserveForText(std::size_t bytes)
{
    // A track point element takes at least 23 bytes ("<trkpt lat='1'lon='1'/>"). The room is
    // only claimed as it is written; where it cannot be had, the points grow as they come.
    try {
        m_data.reserve(bytes / 23 + 1);
    } catch (const std::bad_alloc&) {
    }
}

void PathDataBuilder::add(const CoordinateText& x, double xValue, const CoordinateText& y, double yValue)
{
    if (!m_building)
        return;
    // A coordinate beyond the 32-bit range is left out by the reader, with its point.
    const tk::PointF p{static_cast<float>(xValue), static_cast<float>(yValue)};
    if (!isPlainNumber(x) || !isPlainNumber(y) || !std::isfinite(p.x) || !std::isfinite(p.y) || isUnderflow(x, xValue)
        || isUnderflow(y, yValue)) {
        m_building = false;
        m_data = tk::PathData();
        m_faultAhead.reset();
        return;
    }
    if (m_data.isEmpty())
        m_data.moveTo(p);
    else
        m_data.lineTo(p);
    const std::vector<tk::PathPoint>& points = m_data.points();
    m_faultAhead.grown(points.data(), points.size() * sizeof(tk::PathPoint), points.capacity() * sizeof(tk::PathPoint));
}

std::optional<tk::PathData> PathDataBuilder::take()
{
    std::optional<tk::PathData> data;
    if (m_building)
        data = std::move(m_data);
    m_data = tk::PathData();
    m_faultAhead.reset();
    m_building = true;
    return data;
}

} // namespace track
