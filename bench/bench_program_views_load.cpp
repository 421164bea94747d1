// A 110,000-point load through the real window with "Animación", "Ver Datos" and "Ver path (SVG)"
// on (the plane spinning, the data grid and the path text over it), against the same load with
// all three off, in turn in each iteration, at three window sizes; and a second load with the
// views still on, as when the user loads another file. The load lets messages through every 25
// points, so with the views on the window paints during the load; the target is at most 1.3
// times the load with them off at any size, for both loads with the views on.
#include "app/MainWindow.h"
#include "toolkit/app/Application.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/scene3d/Viewport3D.h"
#include "tools/harness/DialogAnswerer.h"
#include "tools/harness/GeneratedTrack.h"
#include "tools/harness/WindowDriver.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

double median(std::vector<double> times)
{
    std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
    return times.empty() ? 0.0 : times[times.size() / 2];
}

void setChecked(TForm4& window, tk::TCheckBox& box, bool checked)
{
    if (box.isChecked() != checked)
        driver::click(window, box);
}

void BM_LoadWithViews(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1));
    const QString file = QString::fromStdString(trackFile(110000));
    DialogAnswerer answerer;
    TForm4 window;
    window.show();
    window.setClientSize(width, height);
    QApplication::processEvents();
    const auto load = [&] {
        answerer.chooseFile(file);
        const auto start = std::chrono::steady_clock::now();
        driver::click(window, *window.Button4);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    // A first load enables the data views' check boxes.
    (void)load();
    std::vector<double> off, on, onAgain;
    int frames = 0;
    for (auto _ : state) {
        for (tk::TCheckBox* box : {window.CheckBox1, window.chkVerDatos, window.chkVerData})
            setChecked(window, *box, false);
        QApplication::processEvents();
        off.push_back(load());
        for (tk::TCheckBox* box : {window.CheckBox1, window.chkVerDatos, window.chkVerData})
            setChecked(window, *box, true);
        QApplication::processEvents();
        const int before = window.Viewport3D1->renderedFrames();
        on.push_back(load());
        onAgain.push_back(load());
        frames += window.Viewport3D1->renderedFrames() - before;
        if (window.pointCount() != 110000)
            state.SkipWithError("the load did not read every point");
    }
    const double offMs = median(off), onMs = median(on), onAgainMs = median(onAgain);
    state.counters["off_ms"] = offMs;
    state.counters["on_ms"] = onMs;
    state.counters["on_again_ms"] = onAgainMs;
    state.counters["ratio_on_vs_off"] = offMs > 0 ? onMs / offMs : 0.0;
    state.counters["ratio_on_again_vs_off"] = offMs > 0 ? onAgainMs / offMs : 0.0;
    state.counters["frames_per_load_on"] = double(frames) / double(std::max<std::size_t>(1, on.size() + onAgain.size()));
}

} // namespace

BENCHMARK(BM_LoadWithViews)
    ->Args({888, 616})
    ->Args({1100, 800})
    ->Args({1500, 950})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);
