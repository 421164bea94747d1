// The whole load path of a large GPX file through the real window: from the file name chosen
// in the dialog to the path text set on the track shape and the point table filled, against
// reading the same file and counting its track points in the same run.
#include "app/MainWindow.h"
#include "toolkit/app/Application.h"
#include "toolkit/controls/Button.h"
#include "toolkit/data/ClientDataSet.h"
#include "tools/harness/DialogAnswerer.h"
#include "tools/harness/GeneratedTrack.h"
#include "tools/harness/WindowDriver.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace {

std::string readAll(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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

// Reading the file and counting "<trkpt " with std::string_view::find: what any load must do.
void countTrackPoints(benchmark::State& state, int points)
{
    const std::string name = trackFile(points);
    for (auto _ : state) {
        const std::string bytes = readAll(name);
        const std::string_view text(bytes);
        size_t count = 0;
        for (size_t at = text.find("<trkpt "); at != std::string_view::npos; at = text.find("<trkpt ", at + 7))
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(QFile(QString::fromStdString(name)).size()));
}

void loadThroughWindow(benchmark::State& state, int points)
{
    const std::string name = trackFile(points);
    const double fileKiB = QFile(QString::fromStdString(name)).size() / 1024.0;
    DialogAnswerer answerer;
    TForm4 window;
    // Shown, so that the progress bar's repaints during the load reach the screen.
    window.show();
    QApplication::processEvents();
    long worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        answerer.chooseFile(QString::fromStdString(name));
        resetPeakResident();
        const long before = peakResidentKiB();
        state.ResumeTiming();
        driver::click(window, *window.Button4);
        state.PauseTiming();
        worst = std::max(worst, peakResidentKiB() - before);
        if (window.pointCount() != points || window._ClientDataSet1->recordCount() != points)
            state.SkipWithError("the load did not read every point");
        state.ResumeTiming();
    }
    state.counters["peak_growth_over_file"] = worst / fileKiB;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fileKiB * 1024));
}

} // namespace

BENCHMARK_CAPTURE(countTrackPoints, baseline_100k, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadThroughWindow, load_100k, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(countTrackPoints, baseline_1M, 1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(loadThroughWindow, load_1M, 1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tk::TApplication::instance().initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
