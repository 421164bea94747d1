// The 3D scene in the real window: "Animación" tilts the plane back, pushes it away and spins it,
// and the scale slider sizes it; time is moved by hand, one tick of the animation clock per move.
#include "ProgramFixture.h"

#include "tests/animation/AnimationTestObjects.h"
#include "toolkit/animation/FloatAnimation.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/TrackBar.h"
#include "toolkit/scene3d/Layer3D.h"
#include "toolkit/scene3d/Viewport3D.h"
#include "toolkit/shapes/Path.h"
#include "tools/harness/WindowDriver.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

const char* const kSampleGpx = FIXTURE_DIR "/../../Samples/paseo_corto.gpx";

// The stored delay of the spin and duration of the tilt and push-back: 1.2 as a 32-bit float.
constexpr double kTiltEnd = 1.2000000476837158;
// A tick just after the tilt has ended and the spin's delay has run out.
constexpr double kSpinStart = 1.21;

// How many of the scene's three animations are on the animation clock (waiting or running);
// the style's own animations may be on it too and are not counted.
int sceneAnimationsOnClock(const TForm4& w)
{
    int n = 0;
    for (const tk::TFloatAnimation* a : {w.FloatAnimation1, w.FloatAnimation2, w.FloatAnimation3})
        n += tk::AnimationClock::instance().contains(a) ? 1 : 0;
    return n;
}

float tilt(const TForm4& w) { return w.Layer3D1->rotationAngles().x(); }
float spin(const TForm4& w) { return w.Layer3D1->rotationAngles().z(); }
float depth(const TForm4& w) { return w.Layer3D1->position().z(); }

// Where the layer's corners and centre go in the scene: the whole pose, not only its angles.
std::vector<tk::Vector3D> corners(const TForm4& w)
{
    const float hw = w.Layer3D1->width() / 2;
    const float hh = w.Layer3D1->height() / 2;
    const tk::Matrix3D m = w.Layer3D1->worldMatrix();
    return {m.mapPoint({-hw, -hh, 0}), m.mapPoint({hw, -hh, 0}), m.mapPoint({hw, hh, 0}), m.mapPoint({0, 0, 0})};
}

void expectSamePose(const std::vector<tk::Vector3D>& a, const std::vector<tk::Vector3D>& b, float tolerance = 1e-3f)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x(), b[i].x(), tolerance) << "corner " << i;
        EXPECT_NEAR(a[i].y(), b[i].y(), tolerance) << "corner " << i;
        EXPECT_NEAR(a[i].z(), b[i].z(), tolerance) << "corner " << i;
    }
}

} // namespace

// The real window, painted once, with time that moves only when the test moves it.
class Scene : public ProgramTest {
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

    void toggleAnimation() { driver::click(*window, *window->CheckBox1); }
    // The user has checked "Animación" and waited until the spin just began.
    void startSpinning()
    {
        toggleAnimation();
        time->tickAt(time->now() + 0.6);
        time->tickAt(time->now() + 0.6);
        time->tickAt(time->now() + kSpinStart - 1.2);
    }

    std::unique_ptr<tk::test::ManualTime> time;
};

TEST_F(Scene, at_start_the_plane_faces_the_camera_and_nothing_runs)
{
    EXPECT_FLOAT_EQ(tilt(*window), -20.0f);
    EXPECT_FLOAT_EQ(spin(*window), 0.0f);
    EXPECT_NEAR(depth(*window), 0.0f, 0.000003f);
    EXPECT_FALSE(window->CheckBox1->isChecked());
    for (tk::TFloatAnimation* a : {window->FloatAnimation1, window->FloatAnimation2, window->FloatAnimation3})
        EXPECT_FALSE(a->isEnabled());
    const tk::Vector3D s = window->Layer3D1->scale();
    EXPECT_FLOAT_EQ(s.x(), 1.0f);
    EXPECT_FLOAT_EQ(s.y(), 1.0f);
    EXPECT_FLOAT_EQ(s.z(), 1.0f);
}

TEST_F(Scene, checking_tilts_and_pushes_back_then_spins_without_end)
{
    const double t0 = time->now();
    toggleAnimation();
    ASSERT_TRUE(window->CheckBox1->isChecked());
    // No jump: the start values are the pose at rest.
    EXPECT_FLOAT_EQ(tilt(*window), -20.0f);
    EXPECT_FLOAT_EQ(depth(*window), 0.0f);

    time->tickAt(t0 + 0.6);
    EXPECT_NEAR(tilt(*window), -40.0f, 1e-4f);
    EXPECT_NEAR(depth(*window), 2.5f, 1e-5f);
    EXPECT_FLOAT_EQ(spin(*window), 0.0f); // the spin still waits

    time->tickAt(t0 + 1.2);
    EXPECT_NEAR(tilt(*window), -60.0f, 1e-4f);
    EXPECT_NEAR(depth(*window), 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(spin(*window), 0.0f);

    // The tick that ends the tilt writes its stop value exactly; the spin's delay runs out
    // then and it writes nothing yet.
    time->tickAt(t0 + kSpinStart);
    EXPECT_FLOAT_EQ(tilt(*window), -60.0f);
    EXPECT_FLOAT_EQ(depth(*window), 5.0f);
    EXPECT_FLOAT_EQ(spin(*window), 0.0f);
    EXPECT_FALSE(tk::AnimationClock::instance().contains(window->FloatAnimation2));
    EXPECT_FALSE(tk::AnimationClock::instance().contains(window->FloatAnimation3));

    time->tickAt(t0 + kSpinStart + 2.0);
    EXPECT_NEAR(spin(*window), 90.0f, 1e-3f); // a quarter turn clockwise
    EXPECT_FLOAT_EQ(tilt(*window), -60.0f);

    time->tickAt(t0 + kSpinStart + 8.0);
    EXPECT_NEAR(spin(*window), 0.0f, 1e-3f); // one full turn: back where it started
    time->tickAt(t0 + kSpinStart + 9.0);
    EXPECT_NEAR(spin(*window), 45.0f, 1e-3f); // and it keeps turning
    EXPECT_TRUE(tk::AnimationClock::instance().contains(window->FloatAnimation1));
}

TEST_F(Scene, unchecking_while_spinning_turns_back_and_keeps_tilt_and_depth)
{
    startSpinning();
    const auto unturned = corners(*window);
    time->tickAt(time->now() + 2.0);
    ASSERT_NEAR(spin(*window), 90.0f, 1e-3f);

    toggleAnimation();
    EXPECT_FALSE(window->CheckBox1->isChecked());
    EXPECT_FLOAT_EQ(spin(*window), 0.0f); // 360 reads back as 0
    EXPECT_FLOAT_EQ(tilt(*window), -60.0f);
    EXPECT_FLOAT_EQ(depth(*window), 5.0f);
    expectSamePose(corners(*window), unturned);

    // Nothing runs any more.
    time->tickAt(time->now() + 3.0);
    EXPECT_FLOAT_EQ(spin(*window), 0.0f);
    EXPECT_EQ(sceneAnimationsOnClock(*window), 0);
}

TEST_F(Scene, unchecking_during_the_tilt_jumps_to_its_end_and_no_spin_starts)
{
    const double t0 = time->now();
    toggleAnimation();
    time->tickAt(t0 + 0.6);
    ASSERT_NEAR(tilt(*window), -40.0f, 1e-4f);

    toggleAnimation();
    EXPECT_FLOAT_EQ(tilt(*window), -60.0f);
    EXPECT_FLOAT_EQ(depth(*window), 5.0f);
    EXPECT_FLOAT_EQ(spin(*window), 0.0f);

    time->tickAt(t0 + 5.0);
    time->tickAt(t0 + 12.0);
    EXPECT_FLOAT_EQ(spin(*window), 0.0f);
    EXPECT_FLOAT_EQ(tilt(*window), -60.0f);
    EXPECT_EQ(sceneAnimationsOnClock(*window), 0);
}

TEST_F(Scene, checking_again_jumps_back_to_rest_and_starts_over)
{
    startSpinning();
    time->tickAt(time->now() + 2.0);
    toggleAnimation(); // off: tilted, pushed back, unturned

    const double t1 = time->now();
    toggleAnimation(); // on again
    EXPECT_FLOAT_EQ(tilt(*window), -20.0f);
    EXPECT_FLOAT_EQ(depth(*window), 0.0f);
    EXPECT_FLOAT_EQ(spin(*window), 0.0f);

    time->tickAt(t1 + 0.6);
    EXPECT_NEAR(tilt(*window), -40.0f, 1e-4f);
    EXPECT_NEAR(depth(*window), 2.5f, 1e-5f);
    time->tickAt(t1 + kSpinStart);
    time->tickAt(t1 + kSpinStart + 2.0);
    EXPECT_NEAR(spin(*window), 90.0f, 1e-3f); // the spin starts over from 0
}

struct ToggleRow {
    const char* name;
    int clicks; // changes of the check box within one tick
    bool running;
    float tilt, depth;
};

const ToggleRow kToggleRows[] = {
    {"on_off_on_ends_running_from_rest", 3, true, -20, 0},
    {"on_off_on_off_ends_still_at_the_tilt_end", 4, false, -60, 5},
    {"on_off_ends_still_at_the_tilt_end", 2, false, -60, 5},
};

class SceneToggles : public Scene, public ::testing::WithParamInterface<ToggleRow> {};

TEST_P(SceneToggles, several_changes_within_one_tick_each_write_at_once)
{
    const ToggleRow& row = GetParam();
    const double t0 = time->now();
    for (int i = 0; i < row.clicks; ++i)
        toggleAnimation();
    EXPECT_EQ(window->CheckBox1->isChecked(), row.running);
    EXPECT_FLOAT_EQ(tilt(*window), row.tilt);
    EXPECT_FLOAT_EQ(depth(*window), row.depth);
    EXPECT_FLOAT_EQ(spin(*window), 0.0f);
    EXPECT_EQ(sceneAnimationsOnClock(*window), row.running ? 3 : 0);

    time->tickAt(t0 + 0.6);
    EXPECT_NEAR(tilt(*window), row.running ? -40.0f : row.tilt, 1e-4f);
    EXPECT_NEAR(depth(*window), row.running ? 2.5f : row.depth, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Scene, SceneToggles, ::testing::ValuesIn(kToggleRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scene, spinning_renders_frames_but_never_repaints_the_layer_surface)
{
    startSpinning();
    (void)window->renderClient();
    const int repaints = window->Layer3D1->surfaceRepaints();
    const int frames = window->Viewport3D1->renderedFrames();
    const QImage before = window->renderClient();
    for (int i = 1; i <= 10; ++i) {
        time->tickAt(time->now() + 0.03);
        (void)window->renderClient();
    }
    EXPECT_EQ(window->Viewport3D1->renderedFrames(), frames + 10); // one frame per tick
    EXPECT_EQ(window->Layer3D1->surfaceRepaints(), repaints);
    EXPECT_NE(window->renderClient(), before) << "the plane did not turn on the screen";
    // A paint without a change in the scene reuses the frame.
    (void)window->renderClient();
    EXPECT_EQ(window->Viewport3D1->renderedFrames(), frames + 10);
}

struct ScaleRow {
    const char* name;
    std::vector<int> keys;
    float value;
};

const ScaleRow kScaleRows[] = {
    {"end_gives_2", {Qt::Key_End}, 2.0f},
    {"home_gives_0_4", {Qt::Key_Home}, 0.4f},
    {"left_from_1_is_clamped_to_0_4", {Qt::Key_Left}, 0.4f},
    {"up_from_1_is_clamped_to_0_4", {Qt::Key_Up}, 0.4f},
    {"right_from_1_gives_2", {Qt::Key_Right}, 2.0f},
    {"end_then_left_gives_1", {Qt::Key_End, Qt::Key_Left}, 1.0f},
    {"home_then_down_gives_1_4", {Qt::Key_Home, Qt::Key_Down}, 1.4f},
};

class SceneScale : public Scene, public ::testing::WithParamInterface<ScaleRow> {};

TEST_P(SceneScale, scale_keys_size_the_plane_in_x_and_y_only)
{
    const ScaleRow& row = GetParam();
    // A press on the thumb gives the slider the focus and leaves its value.
    tk::TControl* thumb = window->tbEscala->stylePart<tk::TControl>(u"thumb");
    ASSERT_NE(thumb, nullptr);
    driver::click(*window, *thumb);
    ASSERT_EQ(window->focusedControl(), window->tbEscala);
    ASSERT_FLOAT_EQ(window->tbEscala->value(), 1.0f);
    for (int key : row.keys)
        driver::pressKey(*window, key);
    EXPECT_FLOAT_EQ(window->tbEscala->value(), row.value);
    const tk::Vector3D s = window->Layer3D1->scale();
    EXPECT_FLOAT_EQ(s.x(), row.value);
    EXPECT_FLOAT_EQ(s.y(), row.value);
    EXPECT_FLOAT_EQ(s.z(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Scene, SceneScale, ::testing::ValuesIn(kScaleRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scene, a_click_on_the_scale_track_sets_the_clicked_fraction)
{
    tk::TTrackBar& slider = *window->tbEscala;
    const tk::RectF track = slider.trackRect();
    const tk::PointF at = slider.localToAbsolute({track.left + track.width() * 0.75f, (track.top + track.bottom) / 2});
    driver::clickAt(*window, QPointF(at.x, at.y));
    EXPECT_NEAR(slider.value(), 0.4f + 0.75f * 1.6f, 1.6f / track.width());
    EXPECT_FLOAT_EQ(window->Layer3D1->scale().x(), slider.value());
    EXPECT_FLOAT_EQ(window->Layer3D1->scale().y(), slider.value());
    EXPECT_FLOAT_EQ(window->Layer3D1->scale().z(), 1.0f);
}

TEST_F(Scene, scaling_while_spinning_keeps_the_spin_going)
{
    startSpinning();
    time->tickAt(time->now() + 1.0);
    tk::TControl* thumb = window->tbEscala->stylePart<tk::TControl>(u"thumb");
    ASSERT_NE(thumb, nullptr);
    driver::click(*window, *thumb);
    driver::pressKey(*window, Qt::Key_End);
    EXPECT_FLOAT_EQ(window->Layer3D1->scale().x(), 2.0f);
    EXPECT_NEAR(spin(*window), 45.0f, 1e-3f);
    time->tickAt(time->now() + 1.0);
    EXPECT_NEAR(spin(*window), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(window->Layer3D1->scale().x(), 2.0f);
    EXPECT_FLOAT_EQ(window->Layer3D1->scale().y(), 2.0f);
}

TEST_F(Scene, loading_a_track_while_spinning_keeps_the_pose_and_shows_the_new_track)
{
    startSpinning();
    time->tickAt(time->now() + 2.0);
    tk::TControl* thumb = window->tbEscala->stylePart<tk::TControl>(u"thumb");
    ASSERT_NE(thumb, nullptr);
    driver::click(*window, *thumb);
    driver::pressKey(*window, Qt::Key_Left);
    (void)window->renderClient();
    const auto pose = corners(*window);
    const int repaints = window->Layer3D1->surfaceRepaints();
    const std::string before = window->Path1->dataText();

    answerer->chooseFile(QString::fromUtf8(kSampleGpx));
    driver::click(*window, *window->Button4);
    ASSERT_GT(window->pointCount(), 0);
    EXPECT_NE(window->Path1->dataText(), before);

    expectSamePose(corners(*window), pose, 1e-5f);
    EXPECT_NEAR(spin(*window), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tilt(*window), -60.0f);
    EXPECT_FLOAT_EQ(depth(*window), 5.0f);
    EXPECT_FLOAT_EQ(window->Layer3D1->scale().x(), 0.4f);
    EXPECT_TRUE(window->CheckBox1->isChecked());

    // The new track reaches the surface, and the plane goes on spinning with it.
    (void)window->renderClient();
    EXPECT_GT(window->Layer3D1->surfaceRepaints(), repaints);
    time->tickAt(time->now() + 2.0);
    EXPECT_NEAR(spin(*window), 180.0f, 1e-3f);
}
