#pragma once

#include "import/PointSource.h"

#include "toolkit/graphics/PathData.h"
#include "toolkit/rtl/LargePageMemory.h"

#include <cstddef>
#include <optional>
#include <string>

namespace track {

// The path data of a load's path text, built point by point as the text is written
// (appendPathPoint), so that the track shape can take it with the text instead of reading the
// text again. A point is built only while both its coordinate texts are ASCII numbers in the
// plain form "-?digits[.digits]", which the path reader reads as one number each, and come
// with that number's value (read as the table reads them: the nearest double, as the path
// reader's). From the first point that is not so on nothing more is built, and the text is
// left to be read.
class PathDataBuilder {
public:
    // Room for the points of a text of `bytes`, held as the points are written.
    void reserveForText(std::size_t bytes);
    // The point appended to the path text with the coordinate texts x and y, which read as
    // xValue and yValue when they are numbers.
    void add(const CoordinateText& x, double xValue, const CoordinateText& y, double yValue);
    // The data of the whole path text written, or nullopt when it has to be read. Leaves the
    // builder empty.
    [[nodiscard]] std::optional<tk::PathData> take();

private:
    tk::PathData m_data;
    // The points' room comes in ahead of them, a piece at a time.
    tk::FaultAhead m_faultAhead;
    bool m_building = true;
};

// A load's path: its text, and its points when they were built as it was written.
struct TrackPath {
    std::string text;
    std::optional<tk::PathData> data;
};

} // namespace track
