#include "app/ReadingAhead.h"

#include <fontconfig/fontconfig.h>

ReadingAhead::ReadingAhead(std::function<void()> more)
    : m_reading([more = std::move(more)] {
        FcInit();
        if (more)
            more();
    })
{
}

ReadingAhead::~ReadingAhead()
{
    m_reading.join();
}
