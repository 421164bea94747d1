// One frame of the real window while the plane spins, as the window paints it: the new 3D frame
// with the kept pictures of the controls over it composed onto it. In the same run, at the same
// poses, the two baselines: painting every control again over the new frame (what the window did
// before it kept pictures), and rendering the 3D frame alone (what no composition can undercut).
//
// Run on one core (taskset -c N): the composed frame should stay within 7.5 ms at 1920 x 1080.
#include "app/MainWindow.h"
#include "toolkit/app/Application.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/scene3d/Layer3D.h"
#include "toolkit/scene3d/Viewport3D.h"
#include "tools/harness/WindowDriver.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

double median(std::vector<double> times)
{
    if (times.empty())
        return 0.0;
    std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
    return times[times.size() / 2];
}

template <class F>
double millisecondsOf(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_WindowFrame(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1));
    TForm4 window;
    window.show();
    window.setClientSize(width, height);
    // "Animación" checked and the plane tilted back and pushed away; the spin is then set by
    // hand, one step per frame, as the animation's ticks would.
    driver::click(window, *window.CheckBox1);
    window.Layer3D1->setRotationAngle(tk::Axis3D::X, -60);
    window.Layer3D1->setPosition({window.Layer3D1->position().x(), window.Layer3D1->position().y(), 5});
    QImage screen(width, height, QImage::Format_RGB32);
    const QRegion whole(0, 0, width, height);
    float angle = 0;
    const auto spin = [&] {
        angle = std::fmod(angle + 3.0f, 360.0f);
        window.Layer3D1->setRotationAngle(tk::Axis3D::Z, angle);
    };
    // The first frame paints the controls straight; the frames after it make the kept pictures,
    // one run of controls per frame. Warm up until a frame makes none.
    const auto paintFrame = [&] {
        QPainter painter(&screen);
        window.composeClient(painter, whole);
    };
    paintFrame();
    for (int before = -1; before != window.overRepaints();) {
        before = window.overRepaints();
        paintFrame();
    }
    std::vector<double> composed, repainted, sceneAlone;
    const int overRepaints = window.overRepaints();
    for (auto _ : state) {
        spin();
        composed.push_back(millisecondsOf(paintFrame));
        state.PauseTiming();
        spin();
        repainted.push_back(millisecondsOf([&] {
            QPainter painter(&screen);
            window.paintClient(painter, QRect(0, 0, width, height));
        }));
        spin();
        sceneAlone.push_back(millisecondsOf([&] { benchmark::DoNotOptimize(window.Viewport3D1->frame().constBits()); }));
        state.ResumeTiming();
    }
    if (window.overRepaints() != overRepaints)
        state.SkipWithError("the pictures over the view were painted again during the spin");
    const double frame = median(composed), before = median(repainted), scene = median(sceneAlone);
    state.counters["frame_ms"] = frame;
    state.counters["repaint_all_ms"] = before;
    state.counters["scene_alone_ms"] = scene;
    state.counters["ratio_vs_repaint_all"] = before > 0 ? frame / before : 0.0;
    state.counters["ratio_vs_scene_alone"] = scene > 0 ? frame / scene : 0.0;
}

} // namespace

BENCHMARK(BM_WindowFrame)->Args({888, 616})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
