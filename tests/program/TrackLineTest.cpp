// The track line's look in the real window: the sample track as it is fitted and drawn, the hue
// slider that colours it and the spin box that sets its width, all driven by real input.
#include "ProgramFixture.h"

#include "toolkit/controls/Button.h"
#include "toolkit/controls/StatusBar.h"
#include "toolkit/controls/HueTrackBar.h"
#include "toolkit/edits/SpinBox.h"
#include "toolkit/graphics/HslColor.h"
#include "toolkit/scene3d/Layer3D.h"
#include "toolkit/scene3d/Viewport3D.h"
#include "toolkit/shapes/Path.h"
#include "toolkit/shapes/Rectangle.h"
#include "tools/harness/WindowDriver.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr tk::AlphaColor kStartRed = 0xFFFF0000U;
constexpr tk::AlphaColor kHueZero = 0xFFF20D0DU;
constexpr tk::AlphaColor kHueHalf = 0xFF0DF2F2U;

const char* const kSampleGpx = FIXTURE_DIR "/../../Samples/paseo_corto.gpx";

struct Box {
    float left, top, right, bottom;
};

Box boundsOf(const tk::PathData& data)
{
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const tk::PathPoint& p : data.points()) {
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

// Where a point of the track shape's own space shows in the window: through the layer surface
// (the shape's place on it; the surface spans the layer's rectangle, centred on its origin and
// 0.01 behind it),
// the layer's transform and the 3D view's camera.
std::optional<QPointF> windowPointOf(TForm4& w, float shapeX, float shapeY)
{
    const QSize surface = w.Layer3D1->surfaceSize();
    const float sx = w.Path1->x() + shapeX;
    const float sy = w.Path1->y() + shapeY;
    const tk::Vector3D local((sx / float(surface.width()) - 0.5f) * w.Layer3D1->width(),
                             (sy / float(surface.height()) - 0.5f) * w.Layer3D1->height(), 0.01f);
    const tk::Vector3D scene = w.Layer3D1->worldMatrix().mapPoint(local);
    const tk::RectF view = w.Viewport3D1->absoluteRect();
    const auto p = w.Viewport3D1->camera().projectToView(scene, view.width(), view.height());
    if (!p)
        return std::nullopt;
    return QPointF(view.left + p->x, view.top + p->y);
}

// The window-space box of the fitted track, as the camera projects its points.
QRectF projectedTrack(TForm4& w)
{
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const tk::PathPoint& p : w.Path1->fittedPath().points()) {
        const auto at = windowPointOf(w, p.x, p.y);
        if (!at)
            continue;
        left = std::min(left, at->x());
        top = std::min(top, at->y());
        right = std::max(right, at->x());
        bottom = std::max(bottom, at->y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

bool isNear(QRgb pixel, tk::AlphaColor colour, int tolerance)
{
    return std::abs(qRed(pixel) - int((colour >> 16) & 0xFF)) <= tolerance
           && std::abs(qGreen(pixel) - int((colour >> 8) & 0xFF)) <= tolerance
           && std::abs(qBlue(pixel) - int(colour & 0xFF)) <= tolerance;
}

struct PixelCount {
    int count = 0;
    QRect box;
};

// The pixels of the render close to one colour, and the box that holds them.
PixelCount pixelsNear(const QImage& image, tk::AlphaColor colour, int tolerance)
{
    PixelCount out;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!isNear(line[x], colour, tolerance))
                continue;
            ++out.count;
            out.box = out.box.isNull() ? QRect(x, y, 1, 1) : out.box.united(QRect(x, y, 1, 1));
        }
    }
    return out;
}

// Every segment of the fitted track, projected, has pixels of the colour close to it: the
// line is drawn along the whole track and not only somewhere inside its box.
int segmentsWithoutColourNearby(TForm4& w, const QImage& image, tk::AlphaColor colour)
{
    const auto& pts = w.Path1->fittedPath().points();
    int missing = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const float mx = (pts[i - 1].x + pts[i].x) / 2;
        const float my = (pts[i - 1].y + pts[i].y) / 2;
        const auto at = windowPointOf(w, mx, my);
        if (!at)
            continue;
        bool found = false;
        for (int dy = -3; dy <= 3 && !found; ++dy) {
            for (int dx = -3; dx <= 3 && !found; ++dx) {
                const QPoint p(int(std::lround(at->x())) + dx, int(std::lround(at->y())) + dy);
                found = image.rect().contains(p) && isNear(image.pixel(p), colour, 40);
            }
        }
        if (!found)
            ++missing;
    }
    return missing;
}

void expectColourDrawnOverTrack(TForm4& w, tk::AlphaColor colour)
{
    const QImage image = w.renderClient().convertToFormat(QImage::Format_ARGB32);
    const PixelCount drawn = pixelsNear(image, colour, 24);
    ASSERT_GT(drawn.count, 500) << "the line's colour is not on the screen";
    const QRectF track = projectedTrack(w);
    // The line's pixels lie over the projected track, up to its half width, the square ends and
    // the smoothing of its edges; and they reach its far ends.
    const double slack = 4.0;
    EXPECT_GE(drawn.box.left(), track.left() - slack);
    EXPECT_LE(drawn.box.right(), track.right() + slack);
    EXPECT_GE(drawn.box.top(), track.top() - slack);
    EXPECT_LE(drawn.box.bottom(), track.bottom() + slack);
    EXPECT_LE(drawn.box.left(), track.left() + slack);
    EXPECT_GE(drawn.box.right(), track.right() - slack);
    EXPECT_LE(drawn.box.top(), track.top() + slack);
    EXPECT_GE(drawn.box.bottom(), track.bottom() - slack);
    EXPECT_EQ(segmentsWithoutColourNearby(w, image, colour), 0);
}

tk::TControl* part(tk::TStyledControl& control, const char16_t* name)
{
    return control.stylePart<tk::TControl>(name);
}

void loadSample(DialogAnswerer& answerer, TForm4& w)
{
    answerer.chooseFile(QString::fromUtf8(kSampleGpx));
    driver::click(w, *w.Button4);
}

} // namespace

// The window as the user first sees it: painted once, so every control has taken its look.
class TrackLine : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        (void)window->renderClient();
    }
};

// ---- the line at start -------------------------------------------------------------------------

TEST_F(TrackLine, at_start_the_sample_track_is_red_three_wide_and_fitted_to_818_by_728)
{
    EXPECT_EQ(window->Path1->stroke().color(), kStartRed);
    EXPECT_FLOAT_EQ(window->Path1->strokeThickness(), 3.0f);
    EXPECT_DOUBLE_EQ(window->SpinBox1->value(), 3.0);

    const auto& pts = window->Path1->fittedPath().points();
    ASSERT_EQ(pts.size(), 56u);
    EXPECT_FLOAT_EQ(pts[16].x, 0.0f);
    EXPECT_FLOAT_EQ(pts[42].x, 818.0f);
    EXPECT_FLOAT_EQ(pts[1].y, 0.0f);
    EXPECT_FLOAT_EQ(pts[55].y, 728.0f);
    EXPECT_NEAR(pts[0].x, 54.92f, 0.01f);
    EXPECT_NEAR(pts[0].y, 0.59f, 0.01f);
    const Box b = boundsOf(window->Path1->fittedPath());
    EXPECT_FLOAT_EQ(b.left, 0.0f);
    EXPECT_FLOAT_EQ(b.top, 0.0f);
    EXPECT_FLOAT_EQ(b.right, 818.0f);
    EXPECT_FLOAT_EQ(b.bottom, 728.0f);
    EXPECT_FLOAT_EQ(window->Path1->x(), 38.0f);
    EXPECT_FLOAT_EQ(window->Path1->y(), 25.0f);
}

TEST_F(TrackLine, at_start_red_pixels_lie_where_the_sample_track_is_projected)
{
    expectColourDrawnOverTrack(*window, kStartRed);
    // The projected track lies on the plane, right of the translucent left panel.
    const QRectF track = projectedTrack(*window);
    EXPECT_GT(track.left(), window->Rectangle1->absoluteRect().right);
    EXPECT_LT(track.bottom(), window->StatusBar1->absoluteRect().top);
}

// ---- the hue slider ----------------------------------------------------------------------------

TEST_F(TrackLine, a_press_on_the_hue_thumb_gives_focus_and_keeps_the_start_red)
{
    tk::TControl* thumb = part(*window->tbColor, u"thumb");
    ASSERT_NE(thumb, nullptr);
    driver::click(*window, *thumb);
    EXPECT_EQ(window->focusedControl(), window->tbColor);
    EXPECT_FLOAT_EQ(window->tbColor->value(), 1.0f);
    EXPECT_EQ(window->Path1->stroke().color(), kStartRed);
    // End at 1 is no change: the handler does not run and the line keeps the stored red.
    driver::pressKey(*window, Qt::Key_End);
    EXPECT_EQ(window->Path1->stroke().color(), kStartRed);
}

TEST_F(TrackLine, hue_slider_colours_the_line_through_clicks_and_keys)
{
    tk::THueTrackBar& slider = *window->tbColor;
    const tk::RectF track = slider.trackRect();
    const tk::PointF middle = slider.localToAbsolute({(track.left + track.right) / 2, (track.top + track.bottom) / 2});
    driver::clickAt(*window, QPointF(middle.x, middle.y));
    EXPECT_EQ(window->focusedControl(), &slider);
    EXPECT_NEAR(slider.value(), 0.5f, 1.0f / track.width());
    const tk::AlphaColor half = window->Path1->stroke().color();
    EXPECT_EQ(half, tk::hslToColor(slider.value(), 0.9f, 0.5f));
    EXPECT_TRUE(isNear(half, kHueHalf, 12)) << std::hex << half;

    driver::pressKey(*window, Qt::Key_End);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(window->Path1->stroke().color(), kHueZero);

    driver::pressKey(*window, Qt::Key_Right); // already at the end: nothing changes
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);

    driver::pressKey(*window, Qt::Key_Home);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    EXPECT_EQ(window->Path1->stroke().color(), kHueZero);

    // Left from 0 stays at 0; Right steps by 1 to the end.
    driver::pressKey(*window, Qt::Key_Left);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    driver::pressKey(*window, Qt::Key_Down);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(window->Path1->stroke().color(), kHueZero);
}

TEST_F(TrackLine, hue_slider_track_shows_the_colours_the_line_takes)
{
    tk::THueTrackBar& slider = *window->tbColor;
    const tk::RectF track = slider.trackRect();
    // A click a quarter along the strip colours the line as the strip is coloured there.
    const tk::PointF quarter = slider.localToAbsolute({track.left + track.width() / 4, (track.top + track.bottom) / 2});
    driver::clickAt(*window, QPointF(quarter.x, quarter.y));
    const tk::AlphaColor line = window->Path1->stroke().color();
    const QImage& strip = slider.huePicture();
    ASSERT_FALSE(strip.isNull());
    const QRgb stripColour = strip.pixel(std::min(strip.width() - 1, strip.width() / 4), strip.height() / 2);
    EXPECT_TRUE(isNear(stripColour, line, 20)) << std::hex << stripColour << " vs " << line;
}

TEST_F(TrackLine, the_line_is_rendered_in_the_slider_colour_after_a_move)
{
    tk::THueTrackBar& slider = *window->tbColor;
    const tk::RectF track = slider.trackRect();
    const tk::PointF middle = slider.localToAbsolute({(track.left + track.right) / 2, (track.top + track.bottom) / 2});
    driver::clickAt(*window, QPointF(middle.x, middle.y));
    const tk::AlphaColor colour = window->Path1->stroke().color();
    expectColourDrawnOverTrack(*window, colour);
    const QImage image = window->renderClient().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(pixelsNear(image, kStartRed, 24).count, 0) << "the old red line is still shown";
}

// ---- the width spin box ------------------------------------------------------------------------

TEST_F(TrackLine, plus_button_steps_the_width_to_ten_with_one_change_per_click)
{
    int changes = 0;
    window->SpinBox1->setOnChange([&](tk::TComponent* sender) {
        ++changes;
        window->SpinBox1Change(sender);
    });
    tk::TControl* plusPart = part(*window->SpinBox1, u"plusbutton");
    ASSERT_NE(plusPart, nullptr);
    tk::TControl& plus = *plusPart;
    std::vector<float> widths;
    for (int i = 0; i < 7; ++i) {
        driver::click(*window, plus);
        widths.push_back(window->Path1->strokeThickness());
    }
    EXPECT_EQ(changes, 7);
    EXPECT_EQ(widths, (std::vector<float>{4, 5, 6, 7, 8, 9, 10}));
    EXPECT_DOUBLE_EQ(window->SpinBox1->value(), 10.0);
    EXPECT_EQ(window->SpinBox1->text(), QStringLiteral("10"));

    // One more click at the top still raises the event once and leaves 10.
    driver::click(*window, plus);
    EXPECT_EQ(changes, 8);
    EXPECT_FLOAT_EQ(window->Path1->strokeThickness(), 10.0f);

    // A width change alone does not refit: the geometry still spans 818 x 728.
    const Box b = boundsOf(window->Path1->fittedPath());
    EXPECT_FLOAT_EQ(b.right, 818.0f);
    EXPECT_FLOAT_EQ(b.bottom, 728.0f);
}

TEST_F(TrackLine, minus_button_steps_the_width_down_to_zero_and_stops)
{
    tk::TControl* minusPart = part(*window->SpinBox1, u"minusbutton");
    ASSERT_NE(minusPart, nullptr);
    tk::TControl& minus = *minusPart;
    for (int i = 0; i < 5; ++i)
        driver::click(*window, minus);
    EXPECT_DOUBLE_EQ(window->SpinBox1->value(), 0.0);
    EXPECT_FLOAT_EQ(window->Path1->strokeThickness(), 0.0f);
    EXPECT_EQ(window->SpinBox1->text(), QStringLiteral("0"));
}

TEST_F(TrackLine, after_a_width_of_ten_a_loaded_track_is_fitted_to_811_by_721)
{
    tk::TControl* plusPart = part(*window->SpinBox1, u"plusbutton");
    ASSERT_NE(plusPart, nullptr);
    tk::TControl& plus = *plusPart;
    for (int i = 0; i < 7; ++i)
        driver::click(*window, plus);
    const tk::AlphaColor colour = window->Path1->stroke().color();
    loadSample(*answerer, *window);
    ASSERT_GT(window->pointCount(), 1);
    EXPECT_EQ(window->Path1->fittedPath().count(), static_cast<std::size_t>(window->pointCount()));
    const Box b = boundsOf(window->Path1->fittedPath());
    EXPECT_FLOAT_EQ(b.left, 0.0f);
    EXPECT_FLOAT_EQ(b.top, 0.0f);
    EXPECT_FLOAT_EQ(b.right, 811.0f);
    EXPECT_FLOAT_EQ(b.bottom, 721.0f);
    // A load keeps the look the user set.
    EXPECT_FLOAT_EQ(window->Path1->strokeThickness(), 10.0f);
    EXPECT_EQ(window->Path1->stroke().color(), colour);
}

struct TypedWidth {
    const char* name;
    const char* typed;
    double value; // what the box holds after Enter
    bool changes; // whether the line's handler ran
};

const TypedWidth kTypedWidths[] = {
    {"above_the_maximum_is_clamped_to_ten", "15", 10, true},
    {"a_number_in_range_is_taken", "7", 7, true},
    {"below_the_minimum_is_clamped_to_zero", "-4", 0, true},
    {"the_same_value_raises_nothing", "3", 3, false},
    {"not_a_number_keeps_the_value", "+-", 3, false},
    {"letters_are_not_accepted", "ab", 3, false},
};

class TypedSpinBoxWidth : public TrackLine, public ::testing::WithParamInterface<TypedWidth> {};

TEST_P(TypedSpinBoxWidth, typed_text_confirmed_with_enter_sets_the_width)
{
    const TypedWidth& row = GetParam();
    int changes = 0;
    window->SpinBox1->setOnChange([&](tk::TComponent* sender) {
        ++changes;
        window->SpinBox1Change(sender);
    });
    // The user clicks into the text, clears it and types.
    driver::click(*window, *window->SpinBox1);
    ASSERT_EQ(window->focusedControl(), window->SpinBox1);
    driver::pressKey(*window, Qt::Key_End);
    for (int i = 0; i < 4; ++i)
        driver::pressKey(*window, Qt::Key_Backspace);
    for (const char* c = row.typed; *c; ++c)
        driver::pressKey(*window, QChar(*c).toUpper().unicode(), QString(QChar(*c)));
    driver::pressKey(*window, Qt::Key_Return);

    EXPECT_DOUBLE_EQ(window->SpinBox1->value(), row.value);
    EXPECT_FLOAT_EQ(window->Path1->strokeThickness(), static_cast<float>(row.value));
    EXPECT_EQ(changes, row.changes ? 1 : 0);
    EXPECT_EQ(window->SpinBox1->text(), QString::number(row.value));
}

INSTANTIATE_TEST_SUITE_P(SpinBox, TypedSpinBoxWidth, ::testing::ValuesIn(kTypedWidths),
                         [](const auto& info) { return std::string(info.param.name); });
