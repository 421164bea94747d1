#pragma once

#include "import/PointSource.h"

namespace tk {
class StringList;
}

namespace track {

// The points of a text track file: one per line, x the text before the line's first "=" and
// y the text after it (a line without "=" gives two empty texts and still counts). Adds no
// records and never pauses.
class TextPointSource final : public PointSource {
public:
    explicit TextPointSource(const tk::StringList& lines) : m_lines(lines) {}

    [[nodiscard]] bool next(Point& point) override;
    [[nodiscard]] bool pausesForEvents() const override { return false; }

private:
    const tk::StringList& m_lines;
    qsizetype m_line = 0;
};

} // namespace track
