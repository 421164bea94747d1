#pragma once

#include <QStringView>

#include <string_view>

namespace track {

// A coordinate's text as the path takes it: ASCII bytes as written, or 16-bit text; the other
// one is empty.
struct CoordinateText {
    std::string_view ascii;
    QStringView text;
};

// Where a load takes its points from: one source per kind of track file. The load command
// builds the path text from what a source gives, counts the points and shows the result; a
// new kind of file is one new source.
class PointSource {
public:
    virtual ~PointSource() = default;

    // The path coordinates of one point: x and y as the path text takes them.
    struct Point {
        CoordinateText x;
        CoordinateText y;
    };
    // Reads the next point into `point` (its texts are valid until the next call); false when
    // there is none left.
    [[nodiscard]] virtual bool next(Point& point) = 0;
    // Whether the load steps the progress bar and lets the window handle pending events every
    // so many points while reading from this source.
    [[nodiscard]] virtual bool pausesForEvents() const = 0;
};

} // namespace track
