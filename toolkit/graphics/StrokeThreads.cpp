#include "toolkit/graphics/StrokeThreads.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace tk {

namespace {

constexpr int kMostParts = 8;

std::atomic<std::size_t> g_fromSegments{StrokeThreading{}.fromSegments};
std::atomic<int> g_parts{StrokeThreading{}.parts};
std::atomic<StrokeSplit> g_split{StrokeThreading{}.split};

// Threads kept for strokes, each with its own memory for masks, so that a repaint after a change
// of colour or width finds that memory ready. They wait for work between strokes and end with
// the program.
class StrokeWorkers {
public:
    static StrokeWorkers& instance()
    {
        static StrokeWorkers workers;
        return workers;
    }

    ~StrokeWorkers()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_wake.notify_all();
        m_threads.clear(); // joins
    }

    // Runs part(1) to part(parts - 1) on the workers and part(0) on the calling thread.
    void run(int parts, const std::function<void(int)>& part)
    {
        const std::lock_guard oneAtATime(m_running);
        {
            const std::lock_guard lock(m_mutex);
            while (int(m_threads.size()) < parts - 1) {
                const int index = int(m_threads.size()) + 1;
                m_threads.emplace_back([this, index] { work(index); });
            }
            m_part = &part;
            m_parts = parts;
            m_left = parts - 1;
            ++m_round;
        }
        m_wake.notify_all();
        // The workers use what the caller holds until they end, even when a part fails (out of
        // memory); the first failure goes on to the caller then.
        std::exception_ptr failure;
        try {
            part(0);
        } catch (...) {
            failure = std::current_exception();
        }
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_left == 0; });
        m_part = nullptr;
        if (!failure)
            failure = std::exchange(m_failure, nullptr);
        m_failure = nullptr;
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    StrokeWorkers() = default;

    void work(int index)
    {
        std::uint64_t seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_ending || m_round != seen; });
            if (m_ending)
                return;
            seen = m_round;
            if (index >= m_parts)
                continue;
            const std::function<void(int)>& part = *m_part;
            lock.unlock();
            std::exception_ptr failure;
            try {
                part(index);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure && !m_failure)
                m_failure = failure;
            if (--m_left == 0)
                m_done.notify_one();
        }
    }

    std::mutex m_running; // one stroke's parts at a time
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void(int)>* m_part = nullptr;
    int m_parts = 0;
    int m_left = 0;
    std::uint64_t m_round = 0;
    bool m_ending = false;
    std::exception_ptr m_failure;
    std::vector<std::jthread> m_threads;
};

} // namespace

StrokeThreading strokeThreading()
{
    return {g_fromSegments.load(std::memory_order_relaxed), g_parts.load(std::memory_order_relaxed),
            g_split.load(std::memory_order_relaxed)};
}

void setStrokeThreading(StrokeThreading threading)
{
    g_fromSegments.store(threading.fromSegments, std::memory_order_relaxed);
    g_parts.store(threading.parts, std::memory_order_relaxed);
    g_split.store(threading.split, std::memory_order_relaxed);
}

int strokePartsFor(std::size_t segments, std::size_t maskBytes)
{
    const StrokeThreading threading = strokeThreading();
    if (segments < threading.fromSegments || segments < 2)
        return 1;
    std::size_t parts = 0;
    if (threading.parts > 0) {
        parts = std::size_t(threading.parts);
    } else {
        // The cores this process may run on, not all the machine's.
        parts = std::size_t(std::min(kMostParts, QThread::idealThreadCount()));
        if (maskBytes > 0)
            parts = std::min(parts, 1 + kStrokePartsMemory / maskBytes);
    }
    return static_cast<int>(std::clamp<std::size_t>(parts, 1, segments));
}

void runStrokeParts(int parts, const std::function<void(int)>& part)
{
    if (parts < 1)
        return;
    if (parts > 1)
        StrokeWorkers::instance().run(parts, part);
    else
        part(0);
}

} // namespace tk
