// The whole load path of a large GPX file through the real window: from the file name chosen
// in the dialog to the path text set on the track shape and the point table filled, against
// mapping the same file and counting its track points, and against `grep -c '<trkpt '` on it, in
// the same run (each load's row gives its ratio to both). Also reported: the time
// until the window's next paint has shown the loaded track, the peak memory growth over the
// file's size, the cost per point, and how long the window went without handling events (from
// the click to the first pass, and the longest gap; the same from the file dialog's closing on).
#include "app/MainWindow.h"
#include "toolkit/app/Application.h"
#include "toolkit/app/WindowHost.h"
#include "toolkit/controls/Button.h"
#include "toolkit/data/ClientDataSet.h"
#include "tools/harness/DialogAnswerer.h"
#include "tools/harness/GeneratedTrack.h"
#include "tools/harness/WindowDriver.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <cstring>

namespace {


long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long value = 0;
        if (key == "VmHWM:" && status >> value)
            return value;
    }
    return 0;
}

void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Mapping the file and counting "<trkpt " with memmem, as fast as grep -c: the bandwidth bound
// of any load.
size_t countTrackPointsOnce(const std::string& name)
{
    const int fd = ::open(name.c_str(), O_RDONLY);
    struct stat info {};
    ::fstat(fd, &info);
    const auto size = static_cast<size_t>(info.st_size);
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    const char* at = static_cast<const char*>(map);
    const char* end = at + size;
    size_t count = 0;
    static constexpr char kStart[] = "<trkpt ";
    while ((at = static_cast<const char*>(memmem(at, static_cast<size_t>(end - at), kStart, sizeof kStart - 1)))) {
        ++count;
        at += sizeof kStart - 1;
    }
    ::munmap(map, size);
    ::close(fd);
    return count;
}

void countTrackPoints(benchmark::State& state, int points)
{
    const std::string name = trackFile(points);
    for (auto _ : state)
        benchmark::DoNotOptimize(countTrackPointsOnce(name));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(QFile(QString::fromStdString(name)).size()));
}

// `grep -c '<trkpt ' FILE` run as a child process, process start and end included: the literal
// baseline, in milliseconds; -1 when it did not count `points`. Its output goes to a pipe read
// here: with it on /dev/null, GNU grep stops at the first match.
double grepCountMs(const std::string& name, int points)
{
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::string program = "grep", count = "-c", pattern = "<trkpt ", file = name;
    char* argv[] = {program.data(), count.data(), pattern.data(), file.data(), nullptr};
    QElapsedTimer clock;
    clock.start();
    pid_t child = 0;
    const bool spawned = posix_spawnp(&child, "grep", &actions, nullptr, argv, environ) == 0;
    ::close(out[1]);
    std::string printed;
    char buffer[64];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<size_t>(got));
    int status = 0;
    const bool ran = spawned && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const double ms = clock.nsecsElapsed() / 1e6;
    ::close(out[0]);
    posix_spawn_file_actions_destroy(&actions);
    return ran && printed == std::to_string(points) + "\n" ? ms : -1;
}

// The best of a few runs of `run` (the file's pages are warm after the first), in milliseconds.
template <typename Run>
double bestOf(int runs, Run run)
{
    double best = -1;
    for (int i = 0; i < runs; ++i) {
        const double ms = run();
        if (ms < 0)
            return -1;
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

// Notes when the event loop runs: a timer that is due at every pass, so the longest time
// between two of its runs is the longest the window went without handling events.
class EventLoopGaps {
public:
    EventLoopGaps()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { pass(); });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_first = -1;
        m_longest = 0;
        m_dialogClosed = -1;
        m_firstAfterDialog = -1;
        m_longestAfterDialog = 0;
        m_timer.start();
    }
    void stop()
    {
        m_timer.stop();
        pass();
    }
    // From the start to the first pass, and the longest gap between passes, in milliseconds.
    [[nodiscard]] double first() const { return m_first / 1e6; }
    [[nodiscard]] double longest() const { return m_longest / 1e6; }
    // The same from the file dialog's closing on: to the first pass after it, and the longest
    // gap since.
    [[nodiscard]] double firstAfterDialog() const { return m_firstAfterDialog / 1e6; }
    [[nodiscard]] double longestAfterDialog() const { return m_longestAfterDialog / 1e6; }

private:
    void pass()
    {
        const qint64 now = m_clock.nsecsElapsed();
        if (m_first < 0)
            m_first = now;
        m_longest = std::max(m_longest, now - m_last);
        if (m_dialogClosed >= 0) {
            const qint64 since = std::max(m_last, m_dialogClosed);
            if (m_firstAfterDialog < 0)
                m_firstAfterDialog = now - since;
            m_longestAfterDialog = std::max(m_longestAfterDialog, now - since);
        }
        m_last = now;
    }

    // Notes when the file dialog is hidden, its answer given.
    class DialogWatch : public QObject {
    public:
        explicit DialogWatch(EventLoopGaps& gaps)
            : m_gaps(gaps)
        {
            QApplication::instance()->installEventFilter(this);
        }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Hide && qobject_cast<QFileDialog*>(watched) && m_gaps.m_dialogClosed < 0)
                m_gaps.m_dialogClosed = m_gaps.m_clock.nsecsElapsed();
            return false;
        }

    private:
        EventLoopGaps& m_gaps;
    };

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_first = -1;
    qint64 m_longest = 0;
    qint64 m_dialogClosed = -1;
    qint64 m_firstAfterDialog = -1;
    qint64 m_longestAfterDialog = 0;
    DialogWatch m_watch{*this};
};

// Counts the paints of one window.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget& window) { window.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }
    [[nodiscard]] int count() const { return m_count; }

private:
    int m_count = 0;
};

// Lets the event loop run until the window has painted once more (at most 10 s), so that the
// frame that shows what the click did is on the screen.
void untilPainted(const PaintCount& paints)
{
    const int before = paints.count();
    QElapsedTimer waited;
    waited.start();
    while (paints.count() == before && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void loadThroughWindow(benchmark::State& state, int points)
{
    const std::string name = trackFile(points);
    const double fileKiB = QFile(QString::fromStdString(name)).size() / 1024.0;
    // Both baselines of this stretch of the run, before the loads, the file's pages warm.
    const double grepMs = bestOf(5, [&] { return grepCountMs(name, points); });
    const double memmemMs = bestOf(5, [&] {
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(countTrackPointsOnce(name));
        return clock.nsecsElapsed() / 1e6;
    });
    if (grepMs < 0) {
        state.SkipWithError("grep -c did not count the track's points");
        return;
    }
    DialogAnswerer answerer;
    TForm4 window;
    // Shown, so that the progress bar's repaints during the load reach the screen.
    window.show();
    QApplication::processEvents();
    long worst = 0;
    double longestGap = 0;
    double firstPass = 0;
    double firstAfterDialog = 0;
    double longestAfterDialog = 0;
    EventLoopGaps gaps;
    const PaintCount paints(*window.nativeHost());
    double drawnMs = 0;
    double loadedMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        answerer.chooseFile(QString::fromStdString(name));
        resetPeakResident();
        const long before = peakResidentKiB();
        state.ResumeTiming();
        QElapsedTimer clicked;
        clicked.start();
        gaps.start();
        driver::click(window, *window.Button4);
        gaps.stop();
        loadedMs += clicked.nsecsElapsed() / 1e6;
        state.PauseTiming();
        untilPainted(paints);
        drawnMs += clicked.nsecsElapsed() / 1e6;
        worst = std::max(worst, peakResidentKiB() - before);
        longestGap = std::max(longestGap, gaps.longest());
        firstPass = std::max(firstPass, gaps.first());
        firstAfterDialog = std::max(firstAfterDialog, gaps.firstAfterDialog());
        longestAfterDialog = std::max(longestAfterDialog, gaps.longestAfterDialog());
        if (window.pointCount() != points || window._ClientDataSet1->recordCount() != points)
            state.SkipWithError("the load did not read every point");
        state.ResumeTiming();
    }
    // The load (click to loaded, the mean of the iterations) over each baseline's best.
    const double loadMs = loadedMs / static_cast<double>(state.iterations());
    state.counters["grep_ms"] = grepMs;
    state.counters["memmem_ms"] = memmemMs;
    state.counters["load_over_grep"] = loadMs / grepMs;
    state.counters["load_over_memmem"] = loadMs / memmemMs;
    // From the click to the end of the window's next paint, which shows the loaded track.
    state.counters["loaded_and_drawn_ms"] = drawnMs / static_cast<double>(state.iterations());
    state.counters["peak_growth_over_file"] = worst / fileKiB;
    state.counters["longest_event_gap_ms"] = longestGap;
    state.counters["first_event_pass_ms"] = firstPass;
    state.counters["first_pass_after_dialog_ms"] = firstAfterDialog;
    state.counters["longest_gap_after_dialog_ms"] = longestAfterDialog;
    state.counters["ns_per_point"] = benchmark::Counter(static_cast<double>(points) * 1e-9,
                                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fileKiB * 1024));
}

} // namespace

// Each load next to its baseline, so that the ratio is of one stretch of the run; 100k to 3M
// points show whether the cost per point stays the same.
BENCHMARK_CAPTURE(countTrackPoints, baseline_100k, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadThroughWindow, load_100k, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(countTrackPoints, baseline_300k, 300000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadThroughWindow, load_300k, 300000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(countTrackPoints, baseline_1M, 1000000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(loadThroughWindow, load_1M, 1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(countTrackPoints, baseline_3M, 3000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(loadThroughWindow, load_3M, 3000000)->Unit(benchmark::kMillisecond)->Iterations(1);
