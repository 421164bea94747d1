// One frame of the spinning 3D scene (the layer with a long track line on its surface, and the
// grid over it), against drawing the same surface through the same projective transform alone.
//
// Run on one core (taskset -c 3) to compare with the frame budget: the whole frame should stay
// within twice the baseline and within 7.5 ms at 1920 x 1080. The third argument is the device
// pixel ratio: at 2 the view keeps its logical size and renders four times the pixels, as on a
// HiDPI screen, and the baseline draws the surface of twice the resolution into a frame of as
// many pixels.

#include "toolkit/app/Registration.h"
#include "toolkit/visual/Control.h"
#include "toolkit/core/Loader.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/scene3d/Layer3D.h"
#include "toolkit/scene3d/Viewport3D.h"
#include "toolkit/scene3d/math/LayerQuad.h"

#include <QApplication>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

using namespace tk;

namespace {

// A track-like line of a few thousand segments, wandering over the control.
class TrackLine : public TControl {
public:
    explicit TrackLine(TComponent* owner) : TControl(owner) { }

protected:
    void paint(QPainter& painter) override
    {
        QPolygonF line;
        const int n = 4000;
        for (int i = 0; i <= n; ++i) {
            const double t = double(i) / n;
            line << QPointF(width() * (0.5 + 0.45 * std::sin(t * 17.0) * std::cos(t * 3.0)),
                            height() * (0.5 + 0.45 * std::sin(t * 11.0 + 1.0)));
        }
        QPen pen(QColor(255, 0, 0), 3);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawPolyline(line);
    }
};

const char* const SceneText = R"(object Viewport3D1: TViewport3D
  Color = claDimgray
  object Layer3D1: TLayer3D
    Height = 15.610450744628910000
    Position.X = 2.438268661499023000
    Position.Y = -0.268408775329589800
    Position.Z = 0.000002077440340936
    RotationAngle.X = -20.000000000000000000
    Quaternion = '(-0.173648178577423,0,0,0.984807789325714)'
    Width = 17.964286804199220000
    Margins.Rect = '(10,10,10,10)'
    Fill.Kind = bkSolid
    Fill.Color = claDimgray
    object Grid3D1: TGrid3D
      Height = 150
      Width = 150
      Marks = 1
      Frequency = 1
      LineColor = x50505050
    end
  end
end
)";

// The scene as the animation leaves it spinning: tilted back to -60 degrees and 5 units away.
struct SpinningScene {
    SpinningScene(int width, int height, float ratio = 1.0f)
    {
        registerToolkitClasses();
        view = dynamic_cast<TViewport3D*>(Loader::createTree(readObjectText(QString::fromUtf8(SceneText)), LoadContext{{}, &owner}));
        layer = dynamic_cast<TLayer3D*>(view->findComponent(u"Layer3D1"));
        auto* track = new TrackLine(view);
        track->setSize(821, 731);
        track->setAlign(TAlignLayout::Center);
        track->setParent(layer);
        view->setSize(float(width), float(height));
        view->setPixelRatio(ratio);
        layer->setRotationAngle(Axis3D::X, -60);
        layer->setPosition({layer->position().x(), layer->position().y(), 5});
        (void)view->frame();
    }
    ~SpinningScene() { delete view; }

    void spin()
    {
        angle = std::fmod(angle + 3.0f, 360.0f);
        layer->setRotationAngle(Axis3D::Z, angle);
    }

    TComponent owner;
    TViewport3D* view = nullptr;
    TLayer3D* layer = nullptr;
    float angle = 0.0f;
};

// The surface drawn alone through the transform the layer has at the scene's current pose, into
// a target of the frame's device pixels.
void drawSurfaceAlone(SpinningScene& scene, QImage& target)
{
    const QImage& surface = scene.layer->surface();
    const auto quad = projectLayerQuad(scene.layer->worldMatrix(), scene.layer->width(), scene.layer->height(),
                                       scene.view->camera(), scene.view->width(), scene.view->height());
    if (!quad)
        return;
    const QPolygonF from({QPointF(0, 0), QPointF(surface.width(), 0), QPointF(surface.width(), surface.height()),
                          QPointF(0, surface.height())});
    QPolygonF to;
    for (const ViewPoint& p : quad->corners)
        to << QPointF(p.x, p.y) * scene.view->pixelRatio();
    QTransform transform;
    QTransform::quadToQuad(from, to, transform);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setTransform(transform);
    painter.drawImage(QPointF(0, 0), surface);
}

double secondsOf(const std::chrono::steady_clock::duration& d)
{
    return std::chrono::duration<double>(d).count();
}

double median(std::vector<double> times)
{
    if (times.empty())
        return 0.0;
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

void BM_SurfaceAlone(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1)), ratio = int(state.range(2));
    SpinningScene scene(width, height, float(ratio));
    QImage target(width * ratio, height * ratio, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    for (auto _ : state) {
        scene.spin();
        drawSurfaceAlone(scene, target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

// Each iteration times one frame and, at the same pose and in turn with it, the surface drawn
// alone, so that both medians see the same load of the machine.
void BM_SpinningFrame(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1)), ratio = int(state.range(2));
    SpinningScene scene(width, height, float(ratio));
    QImage target(width * ratio, height * ratio, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    const int surfacePaints = scene.layer->surfaceRepaints();
    std::vector<double> frames, baselines;
    for (auto _ : state) {
        scene.spin();
        auto start = std::chrono::steady_clock::now();
        const QImage& frame = scene.view->frame();
        frames.push_back(secondsOf(std::chrono::steady_clock::now() - start));
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        drawSurfaceAlone(scene, target);
        baselines.push_back(secondsOf(std::chrono::steady_clock::now() - start));
        state.ResumeTiming();
    }
    if (scene.layer->surfaceRepaints() != surfacePaints)
        state.SkipWithError("the surface was repainted during the spin");
    if (scene.view->frame().size() != target.size())
        state.SkipWithError("the frame is not rendered at the asked pixel ratio");
    const double frame = median(frames), baseline = median(baselines);
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["baseline_ms"] = baseline * 1e3;
    state.counters["ratio_vs_baseline"] = baseline > 0 ? frame / baseline : 0.0;
}

// Where the time of a frame goes: the clear of the frame alone, the frame with the grid hidden
// (clear and layer) and the whole frame, each timed at the same pose in turn.
void BM_SpinningFrameParts(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1)), ratio = int(state.range(2));
    SpinningScene scene(width, height, float(ratio));
    auto* grid = dynamic_cast<TControl3D*>(scene.view->findComponent(u"Grid3D1"));
    if (!grid) {
        state.SkipWithError("no grid in the scene");
        return;
    }
    QImage cleared(width * ratio, height * ratio, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> clears, withoutGrid, whole;
    for (auto _ : state) {
        scene.spin();
        auto start = std::chrono::steady_clock::now();
        cleared.fill(QColor(0x69, 0x69, 0x69));
        clears.push_back(secondsOf(std::chrono::steady_clock::now() - start));
        benchmark::DoNotOptimize(cleared.constBits());
        grid->setVisible(false);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(scene.view->frame().constBits());
        withoutGrid.push_back(secondsOf(std::chrono::steady_clock::now() - start));
        grid->setVisible(true);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(scene.view->frame().constBits());
        whole.push_back(secondsOf(std::chrono::steady_clock::now() - start));
    }
    const double clear = median(clears), layer = median(withoutGrid), frame = median(whole);
    state.counters["clear_ms"] = clear * 1e3;
    state.counters["layer_ms"] = (layer - clear) * 1e3;
    state.counters["grid_ms"] = (frame - layer) * 1e3;
    state.counters["frame_ms"] = frame * 1e3;
}

} // namespace

BENCHMARK(BM_SurfaceAlone)->Args({888, 616, 1})->Args({1920, 1080, 1})->Args({888, 616, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpinningFrame)->Args({888, 616, 1})->Args({1920, 1080, 1})->Args({888, 616, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpinningFrameParts)->Args({888, 616, 1})->Args({1920, 1080, 1})->Args({888, 616, 2})->Unit(benchmark::kMillisecond);
