// The window's dark look, probed in the pixels of the real window: the button's hover and press
// colours, the check mark's fade, the focus glow, the slider thumbs under the mouse, the status
// bar and progress bar, the selected grid row and the link. Time is moved by hand on the
// animation clock, so every in-between colour is checked at a known moment.
#include "ProgramFixture.h"

#include "tests/animation/AnimationTestObjects.h"
#include "toolkit/animation/FloatAnimation.h"
#include "toolkit/app/WindowHost.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/HueTrackBar.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/controls/ProgressBar.h"
#include "toolkit/controls/StatusBar.h"
#include "toolkit/controls/Thumb.h"
#include "toolkit/controls/TrackBar.h"
#include "toolkit/edits/Memo.h"
#include "toolkit/edits/SpinBox.h"
#include "toolkit/effects/GlowEffect.h"
#include "toolkit/grid/StringColumn.h"
#include "toolkit/grid/StringGrid.h"
#include "tools/harness/WindowDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr QRgb kOrangeGlow = 0xFFF69E2D;
constexpr QRgb kCheckMark = 0xFFF5AB28;

QString samplePath(const char* name)
{
    return QDir::cleanPath(QStringLiteral(FIXTURE_DIR "/../../Samples/") + QString::fromUtf8(name));
}

std::string hex(QRgb c)
{
    char text[12];
    std::snprintf(text, sizeof text, "x%08X", static_cast<unsigned>(c));
    return text;
}

// Channel-wise linear mix of two opaque colours: t = 0 gives a, t = 1 gives b.
QRgb mix(QRgb a, QRgb b, double t)
{
    const auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

// `top` painted with `alpha` (0..1) over the opaque colour `under`.
QRgb over(QRgb top, double alpha, QRgb under)
{
    return mix(under, top, alpha);
}

int brightness(QRgb c)
{
    return qRed(c) + qGreen(c) + qBlue(c);
}

int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

::testing::AssertionResult near(QRgb actual, QRgb expected, int tolerance)
{
    const int worst = std::max({std::abs(qRed(actual) - qRed(expected)), std::abs(qGreen(actual) - qGreen(expected)),
                                std::abs(qBlue(actual) - qBlue(expected))});
    if (worst <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << hex(actual) << " is not within " << tolerance << " of " << hex(expected);
}

// The colour a vertical gradient from `top` to `bottom` over `rect` gives the pixel row `y`
// (sampled at the pixel's centre).
QRgb gradientRow(QRgb top, QRgb bottom, const tk::RectF& rect, int y)
{
    return mix(top, bottom, (y + 0.5 - rect.top) / (rect.bottom - rect.top));
}

QPoint pixelOf(QPointF p)
{
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

tk::RectF rectOf(const tk::TControl& c)
{
    return c.absoluteRect();
}

// The objects of kind T in a style copy, depth first.
template <class T>
void collect(tk::TTreeObject& root, std::vector<T*>& found)
{
    for (tk::TTreeObject* child : root.children()) {
        if (auto* t = dynamic_cast<T*>(child))
            found.push_back(t);
        collect(*child, found);
    }
}

// The control the focus glow of a control's look is drawn around: the style root or the part
// that carries it (the check box's square, the slider's track of its orientation).
const tk::TControl* glowHolder(const tk::TStyledControl& control)
{
    if (!control.styleResource())
        return nullptr;
    std::vector<tk::TGlowEffect*> glows;
    collect(*control.styleResource(), glows);
    for (tk::TGlowEffect* glow : glows) {
        const tk::TControl* holder = glow->parentControl();
        if (holder && holder->isShown() && holder->width() > 0 && holder->height() > 0)
            return holder;
    }
    // A glow straight on the style root.
    for (tk::TTreeObject* child : control.styleResource()->children()) {
        if (dynamic_cast<tk::TGlowEffect*>(child))
            return control.styleResource();
    }
    return nullptr;
}

} // namespace

// The real window, painted once, with time moved by hand.
class WindowLook : public ProgramTest {
protected:
    void SetUp() override
    {
        time = std::make_unique<tk::test::ManualTime>();
        ProgramTest::SetUp();
        (void)window->renderClient();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        time.reset();
    }

    QRgb pixel(QPoint p) { return window->renderClient().pixel(p); }

    // Press and release of the left button as separate steps, on the window's native widget.
    void sendMouse(QEvent::Type type, QPointF p, Qt::MouseButtons buttons)
    {
        QWidget* widget = window->nativeHost();
        QMouseEvent event(type, p, widget->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
    void pressAt(QPointF p) { sendMouse(QEvent::MouseButtonPress, p, Qt::LeftButton); }
    void releaseAt(QPointF p) { sendMouse(QEvent::MouseButtonRelease, p, Qt::NoButton); }

    void loadSample()
    {
        answerer->chooseFile(samplePath("paseo_corto.gpx"));
        driver::click(*window, *window->Button4);
        ASSERT_GT(window->pointCount(), 0) << "the sample track did not load";
    }

    static float bandCentre(const tk::TControl& band) { return (rectOf(band).left + rectOf(band).right) / 2; }
    // Moves time on in quarter seconds (one sweep takes 4 s) until the shine band's centre lies
    // in the left part of the fill.
    bool bringBandIntoFill(const tk::TControl& band, const tk::RectF& fill)
    {
        const auto inside = [&] { return bandCentre(band) > fill.left + 40 && bandCentre(band) < fill.left + 160; };
        for (int i = 0; i < 16 && !inside(); ++i)
            time->advance(0.25);
        return inside();
    }

    // Tab until `control` has the focus; false when a whole round of the tab order never reaches it.
    bool tabTo(const tk::TControl& control)
    {
        const std::size_t round = window->tabSequence().size() + 1;
        for (std::size_t i = 0; i < round && window->focusedControl() != &control; ++i)
            driver::pressKey(*window, Qt::Key_Tab);
        return window->focusedControl() == &control;
    }

    std::unique_ptr<tk::test::ManualTime> time;
};

// ---- the button's surface ------------------------------------------------------------------

namespace {

enum class ButtonInput { None, MouseOver, Press, Release, Leave };

// One step of the mouse's story over "Cargar GPX": what the user does, how much time then
// passes, and the first colour of the surface's gradient it must show; `between` marks steps
// where two animations may meet and only a colour strictly between `from` and `top` is asked.
struct ButtonStep {
    const char* name;
    ButtonInput input;
    double seconds;
    QRgb top;
    bool between = false;
    QRgb from = 0;
};

const ButtonStep kButtonStory[] = {
    {"at rest", ButtonInput::None, 0.0, 0xFF505050},
    {"mouse over, halfway", ButtonInput::MouseOver, 0.1, 0xFF606060},
    {"mouse over, done", ButtonInput::None, 0.1, 0xFF707070},
    {"mouse over, long after", ButtonInput::None, 0.5, 0xFF707070},
    {"pressed, halfway", ButtonInput::Press, 0.1, 0xFF585858},
    {"pressed, done", ButtonInput::None, 0.1, 0xFF404040},
    {"released, on the way back", ButtonInput::Release, 0.1, 0xFF707070, true, 0xFF404040},
    {"released, done", ButtonInput::None, 0.1, 0xFF707070},
    {"left, halfway", ButtonInput::Leave, 0.1, 0xFF606060},
    {"left, done", ButtonInput::None, 0.1, 0xFF505050},
};

} // namespace

TEST_F(WindowLook, the_load_button_lightens_under_the_mouse_darkens_while_pressed_and_runs_back)
{
    tk::TButton& button = *window->Button4;
    const auto* surface = button.stylePart<tk::TControl>(u"background");
    ASSERT_NE(surface, nullptr);
    const tk::RectF r = rectOf(*surface);
    // One pixel inside the border near the top, and near the bottom; both left of the caption.
    const int x = static_cast<int>(r.left) + 8;
    const int topRow = static_cast<int>(r.top) + 1;
    const int bottomRow = static_cast<int>(r.bottom) - 2;
    const QPointF centre = driver::centreOf(button);

    for (const ButtonStep& step : kButtonStory) {
        SCOPED_TRACE(step.name);
        switch (step.input) {
        case ButtonInput::None: break;
        case ButtonInput::MouseOver: driver::hover(*window, button); break;
        case ButtonInput::Press: pressAt(centre); break;
        case ButtonInput::Release:
            // The release is a click: the load command's dialog opens and is cancelled.
            answerer->cancelNextDialog();
            releaseAt(centre);
            break;
        case ButtonInput::Leave: driver::leave(*window); break;
        }
        time->advance(step.seconds);
        const QImage image = window->renderClient();
        const QRgb top = image.pixel(x, topRow);
        const QRgb bottom = image.pixel(x, bottomRow);
        if (step.between) {
            const int a = qRed(gradientRow(step.from, 0xFF303030, r, topRow));
            const int b = qRed(gradientRow(step.top, 0xFF303030, r, topRow));
            const int low = std::min(a, b);
            const int high = std::max(a, b);
            EXPECT_GT(qRed(top), low + 1) << hex(top);
            EXPECT_LT(qRed(top), high - 1) << hex(top);
        } else {
            EXPECT_TRUE(near(top, gradientRow(step.top, 0xFF303030, r, topRow), 2));
            // Only the gradient's first colour moves: its lower end stays at the darkest tone.
            EXPECT_TRUE(near(bottom, gradientRow(step.top, 0xFF303030, r, bottomRow), 2));
            EXPECT_TRUE(near(bottom, 0xFF303030, 6));
        }
    }
}

// ---- the check mark ------------------------------------------------------------------------

namespace {

// The two ways a user toggles "Animación": a click, and Space while it has the focus.
struct ToggleRow {
    const char* name;
    std::function<void(TForm4&)> toggle;
};

void PrintTo(const ToggleRow& row, std::ostream* os)
{
    *os << row.name;
}

const ToggleRow kToggleRows[] = {
    {"by_click", [](TForm4& w) { driver::click(w, *w.CheckBox1); }},
    {"by_space_key",
     [](TForm4& w) {
         const std::size_t round = w.tabSequence().size() + 1;
         for (std::size_t i = 0; i < round && w.focusedControl() != w.CheckBox1; ++i)
             driver::pressKey(w, Qt::Key_Tab);
         driver::pressKey(w, Qt::Key_Space, QStringLiteral(" "));
     }},
};

} // namespace

class CheckMark : public WindowLook, public ::testing::WithParamInterface<ToggleRow> {
protected:
    void toggle() { GetParam().toggle(*window); }
};

TEST_P(CheckMark, checking_animacion_fades_the_orange_mark_in_and_unchecking_removes_it_at_once)
{
    tk::TCheckBox& box = *window->CheckBox1;
    const auto* mark = box.stylePart<tk::TControl>(u"checkmark");
    ASSERT_NE(mark, nullptr);
    const tk::RectF m = rectOf(*mark);
    const QImage unchecked = window->renderClient();

    toggle();
    ASSERT_TRUE(box.isChecked());
    time->advance(0.1);
    const QImage checked = window->renderClient();
    // The mark's most orange pixel, where the outline covers the pixel fully.
    QPoint probe(-1, -1);
    int best = 1 << 30;
    for (int y = static_cast<int>(m.top); y < static_cast<int>(std::ceil(m.bottom)); ++y) {
        for (int x = static_cast<int>(m.left); x < static_cast<int>(std::ceil(m.right)); ++x) {
            const int d = distance(checked.pixel(x, y), kCheckMark);
            if (d < best) {
                best = d;
                probe = {x, y};
            }
        }
    }
    ASSERT_GE(probe.x(), 0);
    EXPECT_TRUE(near(checked.pixel(probe), kCheckMark, 2)) << "the check mark is not orange";
    const QRgb under = unchecked.pixel(probe);
    EXPECT_GT(distance(under, kCheckMark), 150) << "the unchecked box already shows the mark";

    // Again from the start, to see the fade at its halfway point.
    toggle();
    ASSERT_FALSE(box.isChecked());
    time->advance(0.01);
    EXPECT_TRUE(near(window->renderClient().pixel(probe), under, 1)) << "unchecking leaves the mark";
    toggle();
    EXPECT_TRUE(near(window->renderClient().pixel(probe), under, 1)) << "the mark shows before any time passed";
    time->advance(0.05);
    EXPECT_TRUE(near(window->renderClient().pixel(probe), over(kCheckMark, 0x7F / 255.0, under), 3));
    time->advance(0.05);
    EXPECT_TRUE(near(window->renderClient().pixel(probe), kCheckMark, 2));

    // Unchecking takes the mark away with the very next tick, however little time passes.
    toggle();
    time->advance(0.001);
    EXPECT_TRUE(near(window->renderClient().pixel(probe), under, 1));
}

INSTANTIATE_TEST_SUITE_P(WindowLook, CheckMark, ::testing::ValuesIn(kToggleRows),
                         [](const ::testing::TestParamInfo<ToggleRow>& info) { return std::string(info.param.name); });

// ---- the focus glow ------------------------------------------------------------------------

namespace {

struct FocusRow {
    const char* name;
    std::function<tk::TStyledControl&(TForm4&)> control;
    // Prepares the window (shows the control) and gives the control the focus as a user does.
    std::function<void(TForm4&, DialogAnswerer&)> focus;
};

void PrintTo(const FocusRow& row, std::ostream* os)
{
    *os << row.name;
}

void tabUntil(TForm4& w, const tk::TControl& c)
{
    const std::size_t round = w.tabSequence().size() + 1;
    for (std::size_t i = 0; i < round && w.focusedControl() != &c; ++i)
        driver::pressKey(w, Qt::Key_Tab);
}

// The two view check boxes are enabled by the first load.
void loadSampleInto(TForm4& w, DialogAnswerer& a)
{
    a.chooseFile(samplePath("paseo_corto.gpx"));
    driver::click(w, *w.Button4);
}

void clickThumbOf(TForm4& w, const tk::TTrackBar& bar)
{
    if (const auto* thumb = bar.stylePart<tk::TControl>(u"thumb"))
        driver::click(w, *thumb);
}

const FocusRow kFocusRows[] = {
    {"button_by_tab", [](TForm4& w) -> tk::TStyledControl& { return *w.Button4; },
     [](TForm4& w, DialogAnswerer&) { tabUntil(w, *w.Button4); }},
    {"button_by_click", [](TForm4& w) -> tk::TStyledControl& { return *w.Button4; },
     [](TForm4& w, DialogAnswerer& a) {
         a.cancelNextDialog();
         driver::click(w, *w.Button4);
     }},
    {"check_box_by_click", [](TForm4& w) -> tk::TStyledControl& { return *w.CheckBox1; },
     [](TForm4& w, DialogAnswerer&) { driver::click(w, *w.CheckBox1); }},
    {"view_check_box_by_click_after_a_load", [](TForm4& w) -> tk::TStyledControl& { return *w.chkVerDatos; },
     [](TForm4& w, DialogAnswerer& a) {
         loadSampleInto(w, a);
         driver::click(w, *w.chkVerDatos);
     }},
    {"check_box_by_tab", [](TForm4& w) -> tk::TStyledControl& { return *w.CheckBox1; },
     [](TForm4& w, DialogAnswerer&) { tabUntil(w, *w.CheckBox1); }},
    {"scale_slider_by_its_thumb", [](TForm4& w) -> tk::TStyledControl& { return *w.tbEscala; },
     [](TForm4& w, DialogAnswerer&) { clickThumbOf(w, *w.tbEscala); }},
    {"colour_slider_by_tab", [](TForm4& w) -> tk::TStyledControl& { return *w.tbColor; },
     [](TForm4& w, DialogAnswerer&) { tabUntil(w, *w.tbColor); }},
    {"spin_box_by_click", [](TForm4& w) -> tk::TStyledControl& { return *w.SpinBox1; },
     [](TForm4& w, DialogAnswerer&) { driver::click(w, *w.SpinBox1); }},
    {"memo_once_shown", [](TForm4& w) -> tk::TStyledControl& { return *w.mmData; },
     [](TForm4& w, DialogAnswerer& a) {
         loadSampleInto(w, a);
         driver::click(w, *w.chkVerData);
         driver::click(w, *w.mmData);
     }},
    {"grid_once_shown", [](TForm4& w) -> tk::TStyledControl& { return *w.StringGrid1; },
     [](TForm4& w, DialogAnswerer& a) {
         loadSampleInto(w, a);
         driver::click(w, *w.chkVerDatos);
         driver::click(w, *w.StringGrid1);
     }},
};

} // namespace

class FocusGlow : public WindowLook, public ::testing::WithParamInterface<FocusRow> {};

TEST_P(FocusGlow, a_focused_control_glows_orange_around_it_until_the_focus_moves_on)
{
    const FocusRow& row = GetParam();
    tk::TStyledControl& control = row.control(*window);
    row.focus(*window, *answerer);
    ASSERT_EQ(window->focusedControl(), &control) << "the control did not take the focus";
    // A control shown a moment ago takes its look when it is first painted.
    (void)window->renderClient();
    const tk::TControl* holder = glowHolder(control);
    ASSERT_NE(holder, nullptr) << "no focus glow in the control's look";
    const tk::RectF r = rectOf(*holder);

    // Two pixels above the glowing rectangle, at a quarter and three quarters of its width;
    // on a slider the one farther from the thumb.
    float along = 0.5f;
    if (const auto* bar = dynamic_cast<const tk::TTrackBar*>(&control)) {
        const auto* thumb = bar->stylePart<tk::TControl>(u"thumb");
        ASSERT_NE(thumb, nullptr);
        const float thumbCentre = (rectOf(*thumb).left + rectOf(*thumb).right) / 2;
        along = thumbCentre < (r.left + r.right) / 2 ? 0.8f : 0.2f;
    }
    const QPoint probe(static_cast<int>(r.left + (r.right - r.left) * along), static_cast<int>(std::floor(r.top)) - 2);

    const QRgb glowing = pixel(probe);
    driver::pressKey(*window, Qt::Key_Tab);
    ASSERT_NE(window->focusedControl(), &control);
    const QRgb plain = pixel(probe);

    // The glowing pixel is the plain one with orange laid over it: the same strength in every
    // channel that differs enough to measure it.
    std::vector<double> strengths;
    for (int shift : {16, 8, 0}) {
        const auto channel = [shift](QRgb c) { return static_cast<int>((c >> shift) & 0xFF); };
        const int span = channel(kOrangeGlow) - channel(plain);
        if (std::abs(span) >= 40)
            strengths.push_back(double(channel(glowing) - channel(plain)) / span);
    }
    ASSERT_GE(strengths.size(), 2u) << "the surroundings are too close to orange to see a glow";
    const auto [weakest, strongest] = std::minmax_element(strengths.begin(), strengths.end());
    EXPECT_GT(*weakest, 0.15) << "focused " << hex(glowing) << ", not focused " << hex(plain);
    EXPECT_LT(*strongest - *weakest, 0.08) << "not orange: focused " << hex(glowing) << ", not focused " << hex(plain);

    // Back to it: the glow is back; and away again, for good.
    ASSERT_TRUE(tabTo(control));
    EXPECT_TRUE(near(pixel(probe), glowing, 1));
    driver::pressKey(*window, Qt::Key_Tab);
    EXPECT_TRUE(near(pixel(probe), plain, 1));
}

INSTANTIATE_TEST_SUITE_P(WindowLook, FocusGlow, ::testing::ValuesIn(kFocusRows),
                         [](const ::testing::TestParamInfo<FocusRow>& info) { return std::string(info.param.name); });

TEST_F(WindowLook, the_spin_box_glow_follows_its_pill_shape_round_the_corners)
{
    tk::TSpinBox& box = *window->SpinBox1;
    driver::click(*window, box);
    ASSERT_EQ(window->focusedControl(), &box);
    (void)window->renderClient();
    const tk::TControl* holder = glowHolder(box);
    ASSERT_NE(holder, nullptr);
    const tk::RectF r = rectOf(*holder);
    const float radius = (r.bottom - r.top) / 2; // the look is a round rectangle: fully round ends
    ASSERT_GT(radius, 8.0f);
    const QPoint corner = pixelOf({r.left, r.top});
    // Diagonally off the rectangle's corner, far from the round end: the glow reaches 4 pixels.
    const QPoint offCorner = corner + QPoint(-1, -1);
    // Inside the rectangle, beside the round end: 2.4 pixels off the curve.
    const QPoint besideCurve = corner + QPoint(1, 1);
    const QPoint aboveTop = pixelOf({(r.left + r.right) / 2, r.top - 2});
    const QImage focused = window->renderClient();
    driver::pressKey(*window, Qt::Key_Tab);
    ASSERT_NE(window->focusedControl(), &box);
    const QImage plain = window->renderClient();

    EXPECT_TRUE(near(focused.pixel(offCorner), plain.pixel(offCorner), 1)) << "a square glow round the corner";
    EXPECT_GT(distance(focused.pixel(besideCurve), plain.pixel(besideCurve)), 12) << "no glow along the round end";
    EXPECT_GT(distance(focused.pixel(aboveTop), plain.pixel(aboveTop)), 30) << "no glow above the flat top";
}

// ---- the slider thumbs ---------------------------------------------------------------------

namespace {

struct ThumbRow {
    const char* name;
    std::function<tk::TTrackBar&(TForm4&)> slider;
};

void PrintTo(const ThumbRow& row, std::ostream* os)
{
    *os << row.name;
}

const ThumbRow kThumbRows[] = {
    {"scale_slider", [](TForm4& w) -> tk::TTrackBar& { return *w.tbEscala; }},
    {"colour_slider", [](TForm4& w) -> tk::TTrackBar& { return *w.tbColor; }},
};

} // namespace

class SliderThumb : public WindowLook, public ::testing::WithParamInterface<ThumbRow> {};

TEST_P(SliderThumb, under_the_mouse_the_thumb_lightens_from_gray_and_leaving_returns_it_to_gray)
{
    tk::TTrackBar& slider = GetParam().slider(*window);
    auto* thumb = slider.stylePart<tk::TStyledControl>(u"thumb");
    ASSERT_NE(thumb, nullptr);
    const auto* ball = thumb->stylePart<tk::TControl>(u"background");
    ASSERT_NE(ball, nullptr) << "the thumb has no look of its own";
    const tk::RectF b = rectOf(*ball);
    const int x = static_cast<int>((b.left + b.right) / 2);
    // Inside the border near the top, and near the bottom.
    const int upper = static_cast<int>(b.top) + 2;
    const int lower = static_cast<int>(std::ceil(b.bottom)) - 3;
    const auto expectTop = [&](QRgb topColour, const char* when) {
        SCOPED_TRACE(when);
        const QImage image = window->renderClient();
        EXPECT_TRUE(near(image.pixel(x, upper), gradientRow(topColour, 0xFF303030, b, upper), 3));
        // The lower colour of the gradient stays the darkest tone throughout.
        EXPECT_TRUE(near(image.pixel(x, lower), gradientRow(topColour, 0xFF303030, b, lower), 3));
    };

    expectTop(0xFF606060, "before the mouse came");
    driver::hover(*window, *thumb);
    ASSERT_TRUE(thumb->isMouseOver());
    time->advance(0.05);
    expectTop(mix(0xFF808080, 0xFFCCCCCC, 0.5), "halfway");
    time->advance(0.05);
    expectTop(0xFFCCCCCC, "under the mouse");
    time->advance(0.3);
    expectTop(0xFFCCCCCC, "long under the mouse");

    driver::leave(*window);
    time->advance(0.05);
    expectTop(mix(0xFFCCCCCC, 0xFF808080, 0.5), "leaving, halfway");
    time->advance(0.05);
    expectTop(0xFF808080, "after the mouse left");
    time->advance(0.3);
    expectTop(0xFF808080, "long after the mouse left");
}

INSTANTIATE_TEST_SUITE_P(WindowLook, SliderThumb, ::testing::ValuesIn(kThumbRows),
                         [](const ::testing::TestParamInfo<ThumbRow>& info) { return std::string(info.param.name); });

// ---- the status bar ------------------------------------------------------------------------

namespace {

// The panels' three-stop gradient: xFF404040 down to 70 % of the height, then to xFF303030.
QRgb panelRow(const tk::RectF& r, int y)
{
    const double t = (y + 0.5 - r.top) / (r.bottom - r.top);
    constexpr double kKnee = 0.698181807994842500;
    return t <= kKnee ? QRgb(0xFF404040) : mix(0xFF404040, 0xFF303030, (t - kKnee) / (1 - kKnee));
}

// The status bar's own gradient: xFF5A5A5A, xFF3D3D3D at 52.5 %, xFF303030.
QRgb statusBarRow(const tk::RectF& r, int y)
{
    const double t = (y + 0.5 - r.top) / (r.bottom - r.top);
    constexpr double kKnee = 0.525179862976074200;
    return t <= kKnee ? mix(0xFF5A5A5A, 0xFF3D3D3D, t / kKnee) : mix(0xFF3D3D3D, 0xFF303030, (t - kKnee) / (1 - kKnee));
}

} // namespace

TEST_F(WindowLook, the_credit_and_link_panels_show_the_panel_gradient_with_dark_borders)
{
    const QImage image = window->renderClient();
    for (const tk::TPanel* panel : {window->Panel1, window->Panel2}) {
        SCOPED_TRACE(panel->name().toStdString());
        const tk::RectF r = rectOf(*panel);
        // Right of the credit line and of the link.
        const int x = static_cast<int>(r.right) - 6;
        const int top = static_cast<int>(r.top);
        const int bottom = static_cast<int>(r.bottom) - 1;
        EXPECT_TRUE(near(image.pixel(x, top), 0xFF303030, 1)) << "top border";
        EXPECT_TRUE(near(image.pixel(x, bottom), 0xFF303030, 1)) << "bottom border";
        for (int y : {top + 2, top + 8, top + 15, bottom - 4, bottom - 2})
            EXPECT_TRUE(near(image.pixel(x, y), panelRow(r, y), 2)) << "row " << y;
    }
}

TEST_F(WindowLook, under_its_panels_the_status_bar_has_its_own_gradient_and_only_a_top_border)
{
    const tk::RectF r = rectOf(*window->StatusBar1);
    const QImage covered = window->renderClient();
    for (tk::TPanel* panel : {window->Panel1, window->Panel2, window->Panel3})
        panel->setVisible(false);
    const QImage bare = window->renderClient();

    const int top = static_cast<int>(r.top);
    const int x = 400;
    EXPECT_TRUE(near(bare.pixel(x, top), 0xFF222222, 1)) << "the top border";
    for (int y : {top + 1, top + 4, top + 11, top + 16, top + 20})
        EXPECT_TRUE(near(bare.pixel(x, y), statusBarRow(r, y), 2)) << "row " << y;
    // No border on the other sides: the edge columns show the gradient as inside.
    const int mid = top + 8;
    EXPECT_TRUE(near(bare.pixel(0, mid), bare.pixel(x, mid), 1)) << "left edge";
    const int last = static_cast<int>(r.bottom) - 1;
    EXPECT_TRUE(near(bare.pixel(x, last), statusBarRow(r, last), 2)) << "bottom edge";
    // With its panels, none of it shows.
    EXPECT_FALSE(near(covered.pixel(x, top + 1), bare.pixel(x, top + 1), 8));
}

namespace {

// The shine band of the filled part: the rectangle in the indicator that a float animation moves.
const tk::TControl* shineBand(const tk::TControl& indicator)
{
    std::vector<tk::TFloatAnimation*> moves;
    collect(const_cast<tk::TControl&>(indicator), moves);
    for (const tk::TFloatAnimation* move : moves) {
        if (const auto* band = dynamic_cast<const tk::TControl*>(move->parent()))
            return band;
    }
    return nullptr;
}

} // namespace

TEST_F(WindowLook, after_a_load_the_progress_fill_is_amber_and_a_shine_band_sweeps_over_it)
{
    tk::TProgressBar& bar = *window->ProgressBar1;
    const auto* indicator = bar.stylePart<tk::TControl>(u"hindicator");
    ASSERT_NE(indicator, nullptr);
    const tk::RectF track = rectOf(bar);
    const int x0 = static_cast<int>((track.left + track.right) / 2);
    const int row0 = static_cast<int>(track.top) + 3;
    const QRgb emptyTrack = pixel({x0, row0});

    loadSample();
    ASSERT_FLOAT_EQ(bar.value(), 100.0f);
    const tk::RectF f = rectOf(*indicator);
    ASSERT_GT(f.right - f.left, (track.right - track.left) * 0.9f) << "a finished load fills the bar";
    const tk::TControl* band = shineBand(*indicator);
    ASSERT_NE(band, nullptr);

    ASSERT_TRUE(bringBandIntoFill(*band, f));
    const float shineX = bandCentre(*band);

    const int top = static_cast<int>(std::ceil(f.top));
    const int bottom = static_cast<int>(f.bottom) - 1;
    // Far from the band: the fill's own gradient, amber at the top and brown at the bottom.
    {
        const QImage image = window->renderClient();
        const int x = static_cast<int>(f.right) - 20;
        ASSERT_GT(x, rectOf(*band).right + 4);
        EXPECT_TRUE(near(image.pixel(x, top), gradientRow(0xFFF5CD76, 0xFF9F7009, f, top), 2));
        EXPECT_TRUE(near(image.pixel(x, bottom), gradientRow(0xFFF5CD76, 0xFF9F7009, f, bottom), 2));
        EXPECT_GT(brightness(image.pixel(x, top)), brightness(image.pixel(x, bottom)) + 100);
        EXPECT_FALSE(near(image.pixel(x0, row0), emptyTrack, 20)) << "the empty track's look stays after the load";
    }

    // The band lightens where it passes and has moved on a second later.
    const QPoint probe(static_cast<int>(shineX), (top + bottom) / 2);
    const QRgb shining = pixel(probe);
    time->advance(1.0);
    ASSERT_GT(rectOf(*band).left, probe.x() + 4) << "the band has not moved on";
    const QRgb plain = pixel(probe);
    EXPECT_TRUE(near(plain, gradientRow(0xFFF5CD76, 0xFF9F7009, f, probe.y()), 2));
    EXPECT_GT(brightness(shining), brightness(plain) + 30) << hex(shining) << " under the band, " << hex(plain) << " without";
}

TEST_F(WindowLook, the_shine_band_keeps_sweeping_after_the_mouse_passed_over_the_bar)
{
    tk::TProgressBar& bar = *window->ProgressBar1;
    loadSample();
    const auto* indicator = bar.stylePart<tk::TControl>(u"hindicator");
    ASSERT_NE(indicator, nullptr);
    const tk::TControl* band = shineBand(*indicator);
    ASSERT_NE(band, nullptr);
    const tk::RectF f = rectOf(*indicator);
    ASSERT_TRUE(bringBandIntoFill(*band, f));

    driver::hover(*window, bar);
    time->advance(0.25);
    driver::hover(*window, *window->Panel1);
    time->advance(0.25);
    driver::leave(*window);
    const float before = bandCentre(*band);
    time->advance(0.5);
    // 850 pixels in 4 s: half a second moves it a good 106 pixels on.
    EXPECT_NEAR(bandCentre(*band) - before, 850.0f / 8, 2.0f);
    const int y = static_cast<int>((f.top + f.bottom) / 2);
    const QPoint shining(static_cast<int>(bandCentre(*band)), y);
    if (shining.x() < f.right - 4) {
        const QRgb plain = gradientRow(0xFFF5CD76, 0xFF9F7009, f, y);
        EXPECT_GT(brightness(pixel(shining)), brightness(plain) + 30) << "no band drawn where it now is";
    }
}

// ---- the grid ------------------------------------------------------------------------------

namespace {

constexpr double kGridOpacity = 0.7;

} // namespace

class GridLook : public WindowLook {
protected:
    void SetUp() override
    {
        WindowLook::SetUp();
        loadSample();
        driver::click(*window, *window->chkVerDatos);
        ASSERT_TRUE(grid().isVisible());
        ASSERT_GE(grid().rowCount(), 3);
        ASSERT_EQ(grid().selectedRow(), 0);
    }
    tk::TStringGrid& grid() { return *window->StringGrid1; }
    // A client pixel of a cell, `fromRight` pixels left of the cell's right edge, at the row's
    // vertical centre.
    QPoint cellPixel(int col, int row, float fromRight) const
    {
        const tk::TStringGrid& g = *window->StringGrid1;
        const tk::RectF content = g.contentRect();
        float right = content.left - g.scrollX();
        for (int i = 0; i <= col; ++i)
            right += g.column(i)->width();
        const tk::PointF local{right - fromRight,
                               content.top + (static_cast<float>(row) + 0.5f) * g.rowHeight() - g.scrollY()};
        return pixelOf(QPointF(g.localToAbsolute(local).x, g.localToAbsolute(local).y));
    }
    QPointF cellCentre(int col, int row) const
    {
        const tk::TStringGrid& g = *window->StringGrid1;
        const QPoint p = cellPixel(col, row, g.column(col)->width() / 2);
        return QPointF(p) + QPointF(0.5, 0.5);
    }
};

TEST_F(GridLook, the_selected_row_is_brown_orange_over_what_the_row_shows_unselected)
{
    // Column 2, away from the focused cell, where the focus mark lies over the selection.
    ASSERT_EQ(grid().focusedColumn(), 0);
    const int col = 2;
    const QPoint inRow0 = cellPixel(col, 0, 6);
    const QRgb selected = pixel(inRow0);

    driver::clickAt(*window, cellCentre(0, 2));
    ASSERT_EQ(grid().selectedRow(), 2);
    ASSERT_NE(grid().focusedColumn(), col);
    const QRgb unselected = pixel(inRow0);

    // The grid is drawn at 70 %: the selection colour goes at that strength over the row below it.
    EXPECT_TRUE(near(selected, over(0xFF936639, kGridOpacity, unselected), 2))
        << "selected " << hex(selected) << ", unselected " << hex(unselected);
    EXPECT_TRUE(near(pixel(cellPixel(col, 2, 6)), selected, 1)) << "the newly selected row";
}

TEST_F(GridLook, cell_texts_are_light_on_the_dark_rows)
{
    // The brightest pixel of a cell's text is the text colour at the grid's strength.
    const tk::TStringGrid& g = grid();
    const QImage image = window->renderClient();
    const QPoint left = cellPixel(0, 1, g.column(0)->width() - 2);
    const QPoint right = cellPixel(0, 1, 4);
    const QRgb under = image.pixel(right);
    QRgb brightest = under;
    for (int y = left.y() - 6; y <= left.y() + 6; ++y) {
        for (int x = left.x(); x < right.x(); ++x) {
            if (brightness(image.pixel(x, y)) > brightness(brightest))
                brightest = image.pixel(x, y);
        }
    }
    ASSERT_FALSE(g.cell(0, 1).isEmpty());
    EXPECT_TRUE(near(brightest, over(0xFFEAEAEA, kGridOpacity, under), 2))
        << "brightest " << hex(brightest) << " over " << hex(under);
}

// ---- the link ------------------------------------------------------------------------------

TEST_F(WindowLook, the_link_is_light_grey_underlined_and_keeps_the_arrow_pointer)
{
    const tk::RectF r = rectOf(*window->lblhttp);
    const QImage image = window->renderClient();
    const int left = static_cast<int>(r.left);
    const int right = static_cast<int>(r.right);
    const int top = static_cast<int>(r.top);
    const int bottom = static_cast<int>(std::ceil(r.bottom));
    const QRgb panel = image.pixel(left + 1, top + 1);

    // The text's pixels: the brightest is the text colour; and where the text reaches across.
    QRgb brightest = panel;
    int textLeft = right, textRight = left;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const QRgb c = image.pixel(x, y);
            if (brightness(c) > brightness(brightest))
                brightest = c;
            if (brightness(c) > brightness(panel) + 150) {
                textLeft = std::min(textLeft, x);
                textRight = std::max(textRight, x);
            }
        }
    }
    EXPECT_TRUE(near(brightest, 0xFFE0E0E0, 1)) << "the link text";
    ASSERT_GT(textRight - textLeft, 100) << "no link text found";

    // The underline: a row below the glyphs that is light almost all the way across the text.
    int bestRun = 0;
    int underlineRow = -1;
    for (int y = top; y < bottom; ++y) {
        int light = 0;
        for (int x = textLeft; x <= textRight; ++x)
            light += brightness(image.pixel(x, y)) > brightness(panel) + 150 ? 1 : 0;
        if (light > bestRun) {
            bestRun = light;
            underlineRow = y;
        }
    }
    EXPECT_GT(bestRun, (textRight - textLeft + 1) * 9 / 10) << "no underline under the link";
    EXPECT_GT(underlineRow, (top + bottom) / 2) << "the light row is not below the text";

    driver::hover(*window, *window->lblhttp);
    EXPECT_EQ(window->nativeHost()->cursor().shape(), Qt::ArrowCursor);
}
