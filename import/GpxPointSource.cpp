// The track points of a GPX file, as the load command reads them.
#include "import/GpxPointSource.h"

namespace track {

bool GpxPointSource::next(Point& point)
{
    const std::optional<TrackPointElement> element = m_scanner.next();
    if (!element)
        return false;
    m_addTrackPoint(*element, m_texts);
    point = {m_texts.lon.coordinate(), m_texts.lat.coordinate()};
    return true;
}

} // namespace track
