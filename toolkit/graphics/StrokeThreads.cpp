#include "toolkit/graphics/StrokeThreads.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <latch>
#include <thread>
#include <vector>

namespace tk {

namespace {

constexpr int kMostParts = 8;

std::atomic<std::size_t> g_fromSegments{StrokeThreading{}.fromSegments};
std::atomic<int> g_parts{StrokeThreading{}.parts};

} // namespace

StrokeThreading strokeThreading()
{
    return {g_fromSegments.load(std::memory_order_relaxed), g_parts.load(std::memory_order_relaxed)};
}

void setStrokeThreading(StrokeThreading threading)
{
    g_fromSegments.store(threading.fromSegments, std::memory_order_relaxed);
    g_parts.store(threading.parts, std::memory_order_relaxed);
}

int strokePartsFor(std::size_t segments)
{
    const StrokeThreading threading = strokeThreading();
    if (segments < threading.fromSegments || segments < 2)
        return 1;
    // The cores this process may run on, not all the machine's.
    const int parts = threading.parts > 0 ? threading.parts : std::min(kMostParts, QThread::idealThreadCount());
    return static_cast<int>(std::clamp<std::size_t>(std::size_t(parts), 1, segments));
}

void runStrokeParts(int parts, const std::function<void(int)>& part, const std::function<void()>& whenAllEnded)
{
    if (parts < 1)
        return;
    // Threads of their own, started for the stroke and joined at its end: tens of microseconds
    // against the tens of milliseconds a figure long enough to be shared out takes. Each waits
    // after its part until whenAllEnded has run, as what its part made may be in its memory.
    std::latch ended(parts - 1);
    std::latch released(1);
    std::vector<std::jthread> threads;
    threads.reserve(std::size_t(parts - 1));
    for (int p = 1; p < parts; ++p) {
        threads.emplace_back([&part, &ended, &released, p] {
            part(p);
            ended.count_down();
            released.wait();
        });
    }
    part(0);
    ended.wait();
    whenAllEnded();
    released.count_down();
}

} // namespace tk
