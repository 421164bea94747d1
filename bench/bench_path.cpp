// The track shape with a long track: setting its path text (reading it and stretching the points
// over the shape) against reading the same coordinates with std::from_chars into a plain vector,
// measured in turn in the same run; and painting the kept fitted path, which should grow
// linearly with the number of points.
//
// Targets: BM_SetPathText's ratio_vs_baseline at most 3 for 1,000,000 points; BM_PaintFittedPath's
// ns_per_point about the same for 10k, 100k and 1M points.
//
// BM_StrokeTrack strokes tracks of any shape (0 the smooth track above, 1 one going back and
// forth between two places, 2 random points, 3 a jittery walk, 4 the saw-toothed track of
// bench_program_load) into the layer surface: at most 100 ms for 1,000,000 points of each. Its baseline, in the same run, is Qt stroking the same track as one
// polyline, measured where Qt finishes in reasonable time (up to 2,000 points, 300 for the
// tracks crossing themselves everywhere); for larger tracks the baseline is one pass of filling
// the surface, the least any drawing of it costs.

#include "toolkit/app/Registration.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/shapes/Path.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

using namespace tk;

namespace {

// A track of n points in the form a load builds: "M" and the first lon,lat, then "L" and each
// further one, written as a GPX file writes them (six to seven decimals).
std::string trackText(int n)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(n) * 24);
    char buf[64];
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;
        const double lon = -3.7 + 0.05 * std::sin(t * 40.0) + 0.02 * t;
        const double lat = 40.4 + 0.03 * std::cos(t * 31.0) + 0.01 * t;
        const int len = std::snprintf(buf, sizeof buf, "%c%.7f,%.7f", i == 0 ? 'M' : 'L', lon, lat);
        text.append(buf, static_cast<std::size_t>(len));
    }
    return text;
}

// The baseline: every coordinate read with std::from_chars into a vector of float pairs.
std::vector<float> readWithFromChars(std::string_view text)
{
    std::vector<float> out;
    out.reserve(text.size() / 10);
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        if (*p == 'M' || *p == 'L' || *p == ',') {
            ++p;
            continue;
        }
        float v = 0;
        const auto r = std::from_chars(p, end, v);
        if (r.ec != std::errc())
            break;
        out.push_back(v);
        p = r.ptr;
    }
    return out;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A track shape as the window has it: 821 x 731, no fill, solid red stroke 3 wide.
std::unique_ptr<TPath> makeTrackShape()
{
    auto path = std::make_unique<TPath>();
    path->setSize(821, 731);
    path->setFill(TBrush(TBrushKind::None));
    path->setStroke(TBrush(TBrushKind::Solid, 0xFFFF0000U));
    path->setStrokeThickness(3);
    return path;
}

void BM_SetPathText(benchmark::State& state)
{
    const std::string text = trackText(static_cast<int>(state.range(0)));
    auto path = makeTrackShape();
    double shape = 0, baseline = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        path->setDataText(text);
        shape += secondsSince(start);
        benchmark::DoNotOptimize(path->fittedPath().count());

        start = std::chrono::steady_clock::now();
        const std::vector<float> plain = readWithFromChars(text);
        baseline += secondsSince(start);
        benchmark::DoNotOptimize(plain.data());
        if (plain.size() != 2 * path->data().count())
            state.SkipWithError("the shape and the baseline read different numbers of points");
    }
    const double n = double(state.iterations());
    state.counters["shape_ms"] = shape / n * 1e3;
    state.counters["baseline_ms"] = baseline / n * 1e3;
    state.counters["ratio_vs_baseline"] = baseline > 0 ? shape / baseline : 0.0;
    state.counters["points"] = double(path->data().count());
}

// One paint of the shape (the kept fitted path stroked into the layer surface's size).
void BM_PaintFittedPath(benchmark::State& state)
{
    const auto points = static_cast<int>(state.range(0));
    auto path = makeTrackShape();
    path->setDataText(trackText(points));
    QImage surface(898, 781, QImage::Format_ARGB32_Premultiplied);
    const int fits = path->fitCount();
    double painting = 0;
    for (auto _ : state) {
        surface.fill(0xFF696969U);
        const auto start = std::chrono::steady_clock::now();
        QPainter painter(&surface);
        path->paintTree(painter);
        painter.end();
        painting += secondsSince(start);
        benchmark::DoNotOptimize(surface.constBits());
    }
    if (path->fitCount() != fits)
        state.SkipWithError("painting refitted the path");
    state.counters["paint_ms"] = painting / double(state.iterations()) * 1e3;
    state.counters["ns_per_point"] = painting / double(state.iterations()) / points * 1e9;
}

enum class Shape { Smooth, DoubledBack, Random, Jittery, LoadBenchmark };

std::vector<PathPoint> trackOfShape(Shape shape, int n)
{
    std::vector<PathPoint> out;
    out.reserve(std::size_t(n));
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    std::normal_distribution<float> step(0.0f, 1.0f);
    float wx = 0, wy = 0;
    for (int i = 0; i < n; ++i) {
        float x = 0, y = 0;
        switch (shape) {
        case Shape::Smooth: {
            const double t = double(i) / n;
            x = float(-3.7 + 0.05 * std::sin(t * 40.0) + 0.02 * t);
            y = float(40.4 + 0.03 * std::cos(t * 31.0) + 0.01 * t);
            break;
        }
        case Shape::DoubledBack:
            x = i % 2 == 0 ? -3.70f : -3.65f;
            y = i % 2 == 0 ? 40.40f : 40.43f;
            break;
        case Shape::Random:
            x = u(random);
            y = u(random);
            break;
        case Shape::Jittery:
            wx += step(random);
            wy += step(random);
            x = wx;
            y = wy;
            break;
        case Shape::LoadBenchmark:
            // The track bench_program_load writes: saw teeth in both directions, crossing often.
            x = float(-3.7 + 0.00007 * ((i * 7) % 9000));
            y = float(40.4 + 0.0001 * (i % 5000) + 0.00000013 * i);
            break;
        }
        out.push_back({i == 0 ? PathPointKind::MoveTo : PathPointKind::LineTo, x, y});
    }
    return out;
}

// One paint of a track of the given shape and size, as the layer surface paints the shape.
void BM_StrokeTrack(benchmark::State& state)
{
    const auto shape = static_cast<Shape>(state.range(0));
    const auto points = static_cast<int>(state.range(1));
    auto path = makeTrackShape();
    path->setData(PathData(trackOfShape(shape, points)));
    QImage surface(898, 781, QImage::Format_ARGB32_Premultiplied);
    double painting = 0, baseline = 0;
    // Qt's time grows with the square of the crossings: it is measured only where it ends soon.
    const bool crosses = shape == Shape::DoubledBack || shape == Shape::Random || shape == Shape::LoadBenchmark;
    const bool qtBaseline = points <= (crosses ? 300 : 2000);
    for (auto _ : state) {
        surface.fill(0xFF696969U);
        auto start = std::chrono::steady_clock::now();
        {
            QPainter painter(&surface);
            painter.setClipRect(QRect(0, 0, 898, 781));
            painter.translate(38, 25);
            path->paintTree(painter);
        }
        painting += secondsSince(start);
        benchmark::DoNotOptimize(surface.constBits());

        start = std::chrono::steady_clock::now();
        if (qtBaseline) {
            QPainter painter(&surface);
            painter.setRenderHint(QPainter::Antialiasing, true);
            QPen pen(QColor(255, 0, 0), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
            pen.setMiterLimit(5);
            painter.setPen(pen);
            std::vector<QPointF> line;
            line.reserve(path->fittedPath().count());
            for (const PathPoint& p : path->fittedPath().points())
                line.push_back(QPointF(p.x + 38, p.y + 25));
            painter.drawPolyline(line.data(), static_cast<int>(line.size()));
        } else {
            surface.fill(0xFF696969U);
        }
        baseline += secondsSince(start);
        benchmark::DoNotOptimize(surface.constBits());
    }
    const double n = double(state.iterations());
    state.counters["stroke_ms"] = painting / n * 1e3;
    state.counters[qtBaseline ? "qt_stroke_ms" : "surface_fill_ms"] = baseline / n * 1e3;
    state.counters["ratio_vs_baseline"] = baseline > 0 ? painting / baseline : 0.0;
}

void strokeTrackArgs(benchmark::internal::Benchmark* b)
{
    for (int shape = 0; shape < 5; ++shape) {
        for (int n : {300, 2'000, 100'000, 1'000'000})
            b->Args({shape, n});
    }
}

} // namespace

BENCHMARK(BM_StrokeTrack)->Apply(strokeTrackArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPathText)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintFittedPath)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
