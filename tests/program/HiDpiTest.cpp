// The window on a HiDPI screen: the 3D view renders its frame, and the layer its surface, at the
// window's device pixel ratio, so the track line on the plane is as sharp at 2x as at 1x, while
// every logical size (the client area, the layer's 898 x 781 surface) stays as it is.
//
// The suite runs once more with QT_SCALE_FACTOR=2 (ctest test_program_at_2x), where the shown
// window itself is at 2x.
#include "ProgramFixture.h"

#include "toolkit/edits/SpinBox.h"
#include "toolkit/scene3d/Layer3D.h"
#include "toolkit/scene3d/Viewport3D.h"
#include "tools/harness/WindowDriver.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// How a picture shows the red track line over the plane right of the left panel: how much of it
// there is (each pixel's share of red, summed) and how many pixels lie on its edges, part red and
// part plane.
struct LineEdges {
    double ink = 0.0;
    int partial = 0;
    // The mean width of the line's edges in device pixels: the edge pixels per unit of the
    // line's length on both sides, the length taken from the line's ink and its width.
    [[nodiscard]] double edgeWidth(double lineWidth) const
    {
        const double length = ink / lineWidth;
        return length > 0 ? partial / (2 * length) : 0.0;
    }
};

LineEdges lineEdges(const QImage& picture, double ratio)
{
    LineEdges e;
    // Right of the panel, above the status bar, in device pixels.
    const QRect plane(QPoint(int(200 * ratio), 0), QPoint(picture.width() - 1, int(picture.height() - 30 * ratio)));
    for (int y = plane.top(); y <= plane.bottom(); ++y) {
        for (int x = plane.left(); x <= plane.right(); ++x) {
            const QRgb c = picture.pixel(x, y);
            // Red over the grey plane: red rises and green falls with the line's coverage.
            const double redness = std::clamp((qRed(c) - qGreen(c)) / 255.0, 0.0, 1.0);
            if (redness >= 0.05)
                e.ink += redness;
            if (redness >= 0.15 && redness < 0.85)
                ++e.partial;
        }
    }
    return e;
}

// The 2x picture's line against the 1x picture's, for a line `width` logical pixels wide: the
// same line (four times the ink in device pixels) with edges no wider in device pixels. A line
// magnified from a 1x picture has edges about twice as wide.
void expectAsSharp(const QImage& one, const QImage& two, double width)
{
    const LineEdges at1 = lineEdges(one, 1.0);
    const LineEdges at2 = lineEdges(two, 2.0);
    ASSERT_GT(at1.ink, 500) << "no red track line on the plane";
    EXPECT_NEAR(at2.ink / at1.ink, 4.0, 0.2);
    const double edge1 = at1.edgeWidth(width), edge2 = at2.edgeWidth(2 * width);
    EXPECT_LT(edge2, edge1 * 1.3) << "edges " << edge1 << " px wide at 1x, " << edge2 << " px at 2x";
}

} // namespace

class HiDpi : public ProgramTest { };

TEST_F(HiDpi, at_a_pixel_ratio_of_2_the_track_line_is_as_sharp_as_at_1)
{
    // The line's width in logical pixels, as the spin box sets it.
    for (const int width : {2, 3, 7}) {
        SCOPED_TRACE(width);
        window->SpinBox1->setValue(float(width));
        const QImage one = window->renderClient(1.0);
        const QImage two = window->renderClient(2.0);
        ASSERT_EQ(one.size(), QSize(888, 616));
        ASSERT_EQ(two.size(), QSize(2 * 888, 2 * 616));
        expectAsSharp(one, two, width);
    }
}

TEST_F(HiDpi, at_a_pixel_ratio_of_2_logical_sizes_stay_and_the_surface_has_twice_the_pixels)
{
    (void)window->renderClient(2.0);
    EXPECT_EQ(window->clientWidth(), 888);
    EXPECT_EQ(window->clientHeight(), 616);
    EXPECT_EQ(window->Layer3D1->surfaceSize(), QSize(898, 781));
    EXPECT_EQ(window->Layer3D1->surface().size(), QSize(2 * 898, 2 * 781));
    EXPECT_EQ(window->Viewport3D1->frame().size(), QSize(2 * 888, 2 * 616));
    // The view and the controls keep their logical places.
    EXPECT_EQ(window->Viewport3D1->width(), 888.0f);
    EXPECT_EQ(window->Viewport3D1->height(), 616.0f);
    EXPECT_EQ(window->controlAt({500, 300}), window->Viewport3D1);
    // And back at 1x, as a screen moved to shows it.
    (void)window->renderClient(1.0);
    EXPECT_EQ(window->Layer3D1->surface().size(), QSize(898, 781));
    EXPECT_EQ(window->Viewport3D1->frame().size(), QSize(888, 616));
}

TEST_F(HiDpi, the_shown_window_has_the_screens_pixels_and_the_line_as_sharp_as_at_1x)
{
    window->show();
    for (int i = 0; i < 3; ++i) {
        window->nativeHost()->flushUpdates();
        QCoreApplication::processEvents();
    }
    const qreal ratio = window->nativeHost()->devicePixelRatioF();
    if (ratio != 2.0)
        GTEST_SKIP() << "the screen's pixel ratio is " << ratio << "; test_program_at_2x runs this at 2";
    const QImage screen = shownOnScreen();
    ASSERT_EQ(screen.size(), QSize(2 * 888, 2 * 616));
    EXPECT_EQ(window->clientWidth(), 888);
    EXPECT_EQ(window->clientHeight(), 616);
    expectAsSharp(window->renderClient(1.0), screen, 3);
}
