#pragma once

#include "import/GpxScan.h"
#include "import/PointSource.h"

#include <QString>

#include <functional>

namespace track {

// The track points of a GPX file, scanned out of the loaded text one element at a time. Each
// element goes to the track point scanner, which appends its record and gives back its lat and
// lon texts; the point's path coordinates are lon and lat. Pauses every so many points.
class GpxPointSource final : public PointSource {
public:
    using AddTrackPoint = std::function<void(const TrackPointElement& element, TrackPointTexts& texts)>;

    // `text` must outlive the source.
    GpxPointSource(tk::ScanText& text, AddTrackPoint addTrackPoint)
        : m_text(text), m_scanner(text), m_addTrackPoint(std::move(addTrackPoint))
    {
    }

    [[nodiscard]] bool next(Point& point) override;
    [[nodiscard]] bool pausesForEvents() const override { return true; }

private:
    tk::ScanText& m_text;
    TrackPointScanner m_scanner;
    AddTrackPoint m_addTrackPoint;
    TrackPointTexts m_texts;
};

} // namespace track
