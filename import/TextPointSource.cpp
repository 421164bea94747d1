// The points of a text track file, line by line.
#include "import/TextPointSource.h"

#include "toolkit/rtl/StringList.h"

namespace track {

bool TextPointSource::next(Point& point)
{
    if (m_line >= m_lines.count())
        return false;
    point = {{{}, m_lines.nameAt(m_line)}, {{}, m_lines.valueAt(m_line)}};
    ++m_line;
    return true;
}

} // namespace track
