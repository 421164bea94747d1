// The track points of a GPX file, as the load command reads them.
#include "import/GpxPointSource.h"

#include "toolkit/rtl/ScanText.h"

namespace track {

bool GpxPointSource::next(Point& point)
{
    // The last point's texts are done with now. The scan reads on from its position, looking
    // back one byte at most (the "<" before a track point's name found right there).
    m_text.giveBackBefore(m_scanner.position() - 1);
    const std::optional<TrackPointElement> element = m_scanner.next();
    if (!element)
        return false;
    m_addTrackPoint(*element, m_texts);
    point = {m_texts.lon.coordinate(), m_texts.lat.coordinate()};
    return true;
}

} // namespace track
