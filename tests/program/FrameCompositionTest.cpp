// What the real window shows while the plane spins. Its frames are made of the 3D view's new
// frame and a kept picture of everything over the view; whatever the user did, they must be the
// pictures that painting every control again gives, within 1 per channel. A tick of the spin
// alone paints nothing over the view again. Time is moved by hand on the animation clock; the
// window's own repaints reach its offscreen screen through the ordinary paint events.
#include "ProgramFixture.h"

#include "tests/animation/AnimationTestObjects.h"
#include "toolkit/app/WindowHost.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/HueTrackBar.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/TrackBar.h"
#include "toolkit/edits/Memo.h"
#include "toolkit/edits/SpinBox.h"
#include "toolkit/grid/StringGrid.h"
#include "toolkit/scene3d/Viewport3D.h"
#include "tools/harness/WindowDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

struct Difference {
    int pixels = 0;   // pixels that differ by more than 1 in some channel
    int worst = 0;    // the largest difference of one channel
    QPoint where;     // a pixel with the largest difference
};

Difference compare(const QImage& a, const QImage& b)
{
    Difference d;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int diff = std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                                       std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
            if (diff > 1)
                ++d.pixels;
            if (diff > d.worst) {
                d.worst = diff;
                d.where = QPoint(col, row);
            }
        }
    }
    return d;
}

} // namespace

class FrameComposition : public ProgramTest {
protected:
    void SetUp() override
    {
        time = std::make_unique<tk::test::ManualTime>();
        ProgramTest::SetUp();
        window->show();
        settle();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        time.reset();
    }

    // Lets every gathered repaint reach the screen.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            window->nativeHost()->flushUpdates();
            QCoreApplication::processEvents();
        }
    }
    // Every control painted again, at the screen's pixel ratio.
    [[nodiscard]] QImage repainted() const { return window->renderClient(window->nativeHost()->devicePixelRatioF()); }
    void tick() { time->advance(0.03); }
    void startSpinning()
    {
        driver::click(*window, *window->CheckBox1);
        time->advance(0.6);
        time->advance(0.6);
        time->advance(0.05);
        time->advance(0.5);
    }

    std::unique_ptr<tk::test::ManualTime> time;
};

TEST_F(FrameComposition, every_frame_shows_what_painting_every_control_again_shows)
{
    const QString sample = QDir::cleanPath(QStringLiteral(FIXTURE_DIR "/../../Samples/paseo_corto.gpx"));
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    // One story, step after step, with the plane spinning from the second step on.
    const Step steps[] = {
        {"at start", [] {}},
        {"spinning", [&] { startSpinning(); }},
        {"mouse over the load button", [&] { driver::hover(*window, *window->Button4); }},
        {"mouse gone", [&] { driver::leave(*window); }},
        {"a track loaded",
         [&] {
             answerer->chooseFile(sample);
             driver::click(*window, *window->Button4);
         }},
        {"shine band running over the full bar", [&] { time->advance(1.0); }},
        {"colour changed", [&] { window->tbColor->setValue(0.6f); }},
        {"width changed", [&] { window->SpinBox1->setValue(7); }},
        {"scale changed", [&] { window->tbEscala->setValue(1.7f); }},
        {"data grid shown",
         [&] {
             driver::click(*window, *window->chkVerDatos);
             ASSERT_TRUE(window->StringGrid1->isVisible());
         }},
        {"path text shown",
         [&] {
             driver::click(*window, *window->chkVerData);
             ASSERT_TRUE(window->mmData->isVisible());
         }},
        {"data grid hidden",
         [&] {
             driver::click(*window, *window->chkVerDatos);
             ASSERT_FALSE(window->StringGrid1->isVisible());
         }},
        // What a kept control painted where it no longer is must go from the kept pictures.
        {"a label over the view moved down", [&] { window->lblNumPuntos->setY(window->lblNumPuntos->y() + 40); }},
        {"a button over the view hidden", [&] { window->btnSalir->setVisible(false); }},
        {"window enlarged", [&] { driver::resizeWindow(*window, 1100, 800); }},
        {"animation stopped", [&] { driver::click(*window, *window->CheckBox1); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        tick();
        settle();
        const QImage screen = shownOnScreen();
        const QImage again = repainted();
        ASSERT_EQ(screen.size(), again.size());
        const Difference d = compare(screen, again);
        EXPECT_EQ(d.pixels, 0) << "largest difference " << d.worst << " at (" << d.where.x() << ", " << d.where.y()
                               << ")";
        EXPECT_LE(d.worst, 1);
    }
}

TEST_F(FrameComposition, a_tick_of_the_spin_paints_nothing_over_the_view_again)
{
    startSpinning();
    settle();
    const int overRepaints = window->overRepaints();
    const int frames = window->Viewport3D1->renderedFrames();
    for (int i = 0; i < 5; ++i) {
        tick();
        settle();
    }
    EXPECT_EQ(window->Viewport3D1->renderedFrames(), frames + 5) << "one new frame per tick";
    EXPECT_EQ(window->overRepaints(), overRepaints);

    // A control over the view that changes is painted again.
    driver::hover(*window, *window->Button4);
    tick();
    settle();
    EXPECT_GT(window->overRepaints(), overRepaints);
}

namespace {

// Counts the paints a window's host receives.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

// The window is shown by the test itself, to look at its very first frame.
class FirstFrameComposition : public FrameComposition {
protected:
    void SetUp() override
    {
        time = std::make_unique<tk::test::ManualTime>();
        ProgramTest::SetUp();
        window->nativeHost()->installEventFilter(&counter);
    }
    // Shows the window and lets its first frame reach the screen.
    void showFirstFrame()
    {
        window->show();
        for (int i = 0; i < 100 && counter.paints == 0; ++i)
            QCoreApplication::processEvents();
    }

    PaintCounter counter;
};

TEST_F(FirstFrameComposition, is_every_control_painted_once_and_the_pictures_follow)
{
    showFirstFrame();
    ASSERT_EQ(counter.paints, 1);
    EXPECT_EQ(window->overRepaints(), 0) << "no picture is made for the first frame";
    const Difference first = compare(shownOnScreen(), repainted());
    EXPECT_EQ(first.worst, 0) << "at (" << first.where.x() << ", " << first.where.y() << ")";

    // The next frame makes the pictures, and the spin's frames draw them as they are.
    settle();
    startSpinning();
    settle();
    EXPECT_GT(window->overRepaints(), 0);
    const int made = window->overRepaints();
    for (int i = 0; i < 3; ++i) {
        tick();
        settle();
        const Difference d = compare(shownOnScreen(), repainted());
        EXPECT_EQ(d.pixels, 0);
        EXPECT_LE(d.worst, 1);
    }
    EXPECT_EQ(window->overRepaints(), made);
}

// A frame that makes pictures makes those of one kept run only, painting the others straight
// over the look, and asks for the frames that make the rest; every one of them shows what
// painting every control again shows.
TEST_F(FirstFrameComposition, makes_the_pictures_of_one_run_per_frame)
{
    showFirstFrame();
    ASSERT_EQ(counter.paints, 1);

    // The focus glow around a clicked check box parts the controls over the view into two kept
    // runs (clicked twice: the plane stays still); the whole window is painted again, as when
    // the file dialog over it goes away.
    driver::click(*window, *window->CheckBox1);
    driver::click(*window, *window->CheckBox1);
    window->nativeHost()->update();
    int made = 0;
    int frames = 0;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        const int paints = counter.paints;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (counter.paints == paints)
            continue;
        ++frames;
        SCOPED_TRACE(frames);
        EXPECT_LE(window->overRepaints() - made, 1) << "one run's pictures per frame";
        const Difference d = compare(shownOnScreen(), repainted());
        EXPECT_EQ(d.pixels, 0) << "largest difference " << d.worst << " at (" << d.where.x() << ", " << d.where.y()
                               << ")";
        made = window->overRepaints();
        if (made >= 2)
            break;
    }
    EXPECT_GE(made, 2) << "the window has more than one kept run, and frames came until each had its pictures";

    // Then frames draw the pictures as they are.
    startSpinning();
    settle();
    const int all = window->overRepaints();
    for (int i = 0; i < 3; ++i) {
        tick();
        settle();
    }
    EXPECT_EQ(window->overRepaints(), all);
}
