#include "app/ReadingAhead.h"

#include <fontconfig/fontconfig.h>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

#ifdef __linux__
// A new thread starts on the processor of the thread that made it, and stays there for a while
// sharing it, which slowed the building thread's start by as much as the reading saved. The
// reading keeps off that processor when it may run on another.
void keepOffProcessor(int processor)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (processor < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 || !CPU_ISSET(processor, &allowed)
        || CPU_COUNT(&allowed) < 2)
        return;
    CPU_CLR(processor, &allowed);
    sched_setaffinity(0, sizeof allowed, &allowed);
}
#endif

} // namespace

ReadingAhead::ReadingAhead(std::function<void()> more)
{
#ifdef __linux__
    const int builder = sched_getcpu();
#endif
    m_reading = std::thread([=, more = std::move(more)] {
#ifdef __linux__
        keepOffProcessor(builder);
#endif
        FcInit();
        if (more)
            more();
    });
}

ReadingAhead::~ReadingAhead()
{
    m_reading.join();
}
