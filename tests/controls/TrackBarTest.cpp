/*
 * Drives track bars in a styled test window by mouse, keyboard, property calls and loaded text,
 * then checks the value, the number of change events and the places of the style parts. A helper
 * builds the scale slider and connects it to an EventCounter, so a test can compare value and
 * count after each action. Pointer positions are in window coordinates while the track and thumb
 * rectangles are relative to the bar, so the bar's own offset is added before a press or click.
 * The hue slider tests use the same window but check the colour picture that fills the track and
 * when it is built again.
 */
#include "ButtonAndBarTestWindow.h"

#include "toolkit/controls/HueTrackBar.h"
#include "toolkit/visual/PartGeometry.h"
#include "toolkit/controls/TrackBar.h"
#include "toolkit/graphics/HslColor.h"
#include "toolkit/shapes/Shape.h"

#include <gtest/gtest.h>

namespace tk::test {
namespace {

// The scale slider of the window: 161 x 7 at (24,120), 0.4 to 2, at 1.
TTrackBar* addScaleSlider(StyledTestWindow& w, EventCounter& changes)
{
    auto* bar = w.add<TTrackBar>(24, 120, 161, 7);
    bar->setMin(0.4f);
    bar->setMax(2.0f);
    bar->setValue(1.0f);
    // The handler is attached last, so the range and value set above add nothing to the count and
    // each test starts from zero.
    bar->setOnChange(changes.handler());
    return bar;
}

TEST(TrackBar, its_track_is_the_htrack_part_inside_its_padding)
{
    StyledTestWindow w;
    EventCounter changes;
    TTrackBar* bar = addScaleSlider(w, changes);
    const RectF track = bar->trackRect();
    // The bar is 161 wide and the track keeps 4 units free at each end, which leaves 153 units of
    // travel for the whole range.
    EXPECT_FLOAT_EQ(track.left, 4.0f);
    EXPECT_FLOAT_EQ(track.right, 157.0f);
}

TEST(TrackBar, a_click_sets_the_clicked_fraction_of_the_track)
{
    StyledTestWindow w;
    EventCounter changes;
    TTrackBar* bar = addScaleSlider(w, changes);
    const RectF track = bar->trackRect();
    for (float fraction : {0.25f, 0.75f, 0.0f, 1.0f}) {
        // With a fraction of 0.25 the click lands at x = 24 + 4 + 38.25 = 66.25 and must give 0.4
        // + 0.4 = 0.8.
        const float x = 24 + track.left + fraction * track.width();
        w.click({x, 123});
        EXPECT_NEAR(bar->value(), 0.4f + fraction * 1.6f, 1e-4f) << "fraction " << fraction;
    }
    // Starting from 1, the clicks give 0.8, 1.6, 0.4 and 2. Each differs from the value before it,
    // so each one fires.
    EXPECT_EQ(changes.count, 4);
    // Beyond the track's ends the value stops at the range's ends.
    w.click({24 + 1, 123});
    EXPECT_FLOAT_EQ(bar->value(), 0.4f);
    EXPECT_EQ(changes.count, 5);
}

TEST(TrackBar, the_thumb_stands_centred_over_the_value)
{
    StyledTestWindow w;
    EventCounter changes;
    TTrackBar* bar = addScaleSlider(w, changes);
    auto* thumb = bar->stylePart<TThumb>(u"thumb");
    ASSERT_NE(thumb, nullptr);
    const RectF track = bar->trackRect();
    for (float v : {0.4f, 1.2f, 2.0f}) {
        bar->setValue(v);
        const RectF r = rectInAncestor(*thumb, *bar);
        // The value 1.2 is halfway through the range, so the centre is expected at 4 + 0.5 * 153 =
        // 80.5.
        EXPECT_NEAR((r.left + r.right) / 2, track.left + (v - 0.4f) / 1.6f * track.width(), 1e-3f);
        EXPECT_FLOAT_EQ(r.top, -2.0f) << "the thumb's negative padding lets it stand out";
        EXPECT_FLOAT_EQ(r.bottom, 9.0f);
    }
}

TEST(TrackBar, dragging_the_thumb_changes_the_value_at_each_move)
{
    StyledTestWindow w;
    EventCounter changes;
    TTrackBar* bar = addScaleSlider(w, changes);
    auto* thumb = bar->stylePart<TThumb>(u"thumb");
    ASSERT_NE(thumb, nullptr);
    const RectF track = bar->trackRect();
    const RectF r = rectInAncestor(*thumb, *bar);
    // The pointer takes hold 2 units right of the thumb's centre. A bar that centred the thumb
    // under the pointer would be off by about 0.02 at the first move, and the values expected
    // below would not match.
    const QPointF grab{24 + (r.left + r.right) / 2 + 2, 123};
    // The grab has to hit the thumb itself, because a click on the bare track sets the value from
    // the position instead.
    ASSERT_EQ(w.form().controlAt(grab), thumb);

    w.press(grab);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f) << "pressing the thumb does not move it";
    // The thumb is the control under the pointer, yet the focus goes to the bar that owns it.
    EXPECT_EQ(w.form().focusedControl(), bar);
    float last = bar->value();
    int moves = 0;
    for (float dx : {10.0f, 25.0f, 40.0f}) {
        w.move({grab.x() + dx, 124});
        ++moves;
        EXPECT_GT(bar->value(), last);
        // The value follows the distance from the grab point, not from the previous move: 10 units
        // give 1 + 10 / 153 * 1.6, about 1.105, and 40 units give about 1.418.
        EXPECT_NEAR(bar->value(), 1.0f + dx / track.width() * 1.6f, 1e-4f);
        last = bar->value();
    }
    EXPECT_EQ(changes.count, moves);
    w.move({grab.x() + 40, 130}); // across the track only: the value stays
    EXPECT_EQ(changes.count, moves);
    // Far past the right end the value is held at 2. That is one more change, and the release at
    // the same point adds none.
    w.move({grab.x() + 500, 124});
    EXPECT_FLOAT_EQ(bar->value(), 2.0f);
    w.release({grab.x() + 500, 124});
    EXPECT_EQ(changes.count, moves + 1);
    w.move({grab.x(), 124});
    EXPECT_FLOAT_EQ(bar->value(), 2.0f) << "after the release the pointer no longer drags";
}

TEST(TrackBar, without_tracking_the_value_changes_only_when_the_thumb_is_let_go)
{
    StyledTestWindow w;
    EventCounter changes;
    TTrackBar* bar = addScaleSlider(w, changes);
    bar->setTracking(false);
    auto* thumb = bar->stylePart<TThumb>(u"thumb");
    const RectF r = rectInAncestor(*thumb, *bar);
    const QPointF grab{24 + (r.left + r.right) / 2, 123};
    w.press(grab);
    w.move({grab.x() + 20, 123});
    w.move({grab.x() + 30, 123});
    // The moves leave value and count alone. The release then applies the last position in one
    // step, near 1 + 30 / 153 * 1.6 = 1.31.
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_EQ(changes.count, 0);
    w.release({grab.x() + 30, 123});
    EXPECT_GT(bar->value(), 1.0f);
    EXPECT_EQ(changes.count, 1);
}

// One row of the key table: the bar is set to start, receives key, and must end at after having
// fired the given number of changes. The name becomes part of the test's name, so it must be
// unique and use only letters, digits and underscores.
struct KeyCase {
    const char* name;
    float start;
    int key;
    float after;
    int changes;
};

class TrackBarKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TrackBarKeys, step_the_value_within_the_range)
{
    const KeyCase& c = GetParam();
    StyledTestWindow w;
    EventCounter changes;
    TTrackBar* bar = addScaleSlider(w, changes);
    bar->setValue(c.start);
    // Moving to the start value can fire an event of its own, as in the row that starts at 1.9, so
    // the count is cleared before the key is sent.
    changes.count = 0;
    w.form().setFocusedControl(bar);
    w.key(c.key);
    EXPECT_FLOAT_EQ(bar->value(), c.after);
    EXPECT_EQ(changes.count, c.changes);
}

// Arrow keys step by 1 and the result is clamped: Left from 1 would reach 0 and stops at 0.4, Down
// from 1.5 would reach 2.5 and stops at 2. In the last three rows the value is already at the end
// the key leads to, so nothing fires.
INSTANTIATE_TEST_SUITE_P(Table, TrackBarKeys,
                         ::testing::Values(KeyCase{"home_gives_min", 1.0f, Qt::Key_Home, 0.4f, 1},
                                           KeyCase{"end_gives_max", 1.0f, Qt::Key_End, 2.0f, 1},
                                           KeyCase{"left_from_1_stops_at_min", 1.0f, Qt::Key_Left, 0.4f, 1},
                                           KeyCase{"up_lowers_by_1", 1.9f, Qt::Key_Up, 0.9f, 1},
                                           KeyCase{"right_raises_by_1", 0.5f, Qt::Key_Right, 1.5f, 1},
                                           KeyCase{"down_from_1_5_stops_at_max", 1.5f, Qt::Key_Down, 2.0f, 1},
                                           KeyCase{"end_at_max_changes_nothing", 2.0f, Qt::Key_End, 2.0f, 0},
                                           KeyCase{"left_at_min_changes_nothing", 0.4f, Qt::Key_Left, 0.4f, 0},
                                           KeyCase{"home_at_min_changes_nothing", 0.4f, Qt::Key_Home, 0.4f, 0}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(TrackBar, setting_the_value_it_has_fires_nothing_and_values_are_clamped)
{
    StyledTestWindow w;
    EventCounter changes;
    TTrackBar* bar = addScaleSlider(w, changes);
    bar->setValue(1.0f);
    EXPECT_EQ(changes.count, 0);
    bar->setValue(7.0f);
    EXPECT_FLOAT_EQ(bar->value(), 2.0f);
    bar->setValue(-3.0f);
    EXPECT_FLOAT_EQ(bar->value(), 0.4f);
    EXPECT_EQ(changes.count, 2);
}

TEST(TrackBar, a_frequency_snaps_the_value_to_whole_steps_from_min)
{
    StyledTestWindow w;
    auto* bar = w.add<TTrackBar>(24, 120, 161, 7);
    bar->setMax(10.0f);
    bar->setFrequency(2.0f);
    bar->setValue(4.9f);
    // Rounding goes to the nearest step: 4.9 / 2 = 2.45 gives two steps, while 5.1 / 2 = 2.55
    // gives three. Rounding down would leave 5.1 at 4.
    EXPECT_FLOAT_EQ(bar->value(), 4.0f);
    bar->setValue(5.1f);
    EXPECT_FLOAT_EQ(bar->value(), 6.0f);
}

TEST(TrackBar, a_stored_value_is_applied_while_loading_without_firing)
{
    StyledTestWindow w;
    // Value comes before Min and Max in this text, so it is read while the range is not yet the
    // stored one.
    w.load(QStringLiteral("object Form1: TForm\n"
                          "  object tbEscala: TTrackBar\n"
                          "    Position.Point = '(24,120)'\n"
                          "    Width = 161\n"
                          "    Height = 7\n"
                          "    TabOrder = 3\n"
                          "    Value = 1.000000000000000000\n"
                          "    Min = 0.400000005960464500\n"
                          "    Max = 2.000000000000000000\n"
                          "    Frequency = 0\n"
                          "    Tracking = True\n"
                          "    Orientation = orHorizontal\n"
                          "    OnChange = tbEscalaChange\n"
                          "  end\n"
                          "end\n"));
    auto* bar = dynamic_cast<TTrackBar*>(w.form().findComponent(u"tbEscala"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f) << "a value stored before its range is kept";
    EXPECT_FLOAT_EQ(bar->min(), 0.4f);
    EXPECT_EQ(w.calls(QStringLiteral("tbEscalaChange")), 0);
    w.form().setFocusedControl(bar);
    w.key(Qt::Key_End);
    EXPECT_EQ(w.calls(QStringLiteral("tbEscalaChange")), 1);
}

TEST(TrackBar, a_vertical_slider_measures_along_its_vtrack)
{
    StyledTestWindow w;
    auto* bar = w.add<TTrackBar>(20, 20, 14, 104);
    bar->setOrientation(TOrientation::Vertical);
    bar->setMax(10.0f);
    const RectF track = bar->trackRect();
    EXPECT_FLOAT_EQ(track.top, 4.0f);
    EXPECT_FLOAT_EQ(track.bottom, 100.0f);
    // The track is 96 long, so its middle lies at y = 20 + 4 + 48 = 72, which is half of the range
    // up to 10.
    w.click({27, 20 + 4 + 0.5f * 96});
    EXPECT_NEAR(bar->value(), 5.0f, 1e-4f);
}

// The colour slider of the window, which names the slider look as its own.
THueTrackBar* addColourSlider(StyledTestWindow& w)
{
    auto* bar = new THueTrackBar(&w.form());
    bar->setParent(&w.form());
    bar->setBounds(24, 192, 161, 15);
    bar->setStyleLookup(QStringLiteral("trackbarstyle"));
    // The style is applied at once, so the tests can look up parts and read the picture without
    // rendering first.
    bar->needStyle();
    return bar;
}

TEST(HueTrackBar, its_track_picture_has_the_line_colour_of_each_column)
{
    StyledTestWindow w;
    THueTrackBar* bar = addColourSlider(w);
    bar->setMax(1.0f);
    const QImage& picture = bar->huePicture();
    auto* track = bar->stylePart<TShape>(u"htrack");
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(picture.width(), 153);
    ASSERT_EQ(picture.height(), 6);
    for (int j = 0; j < picture.width(); ++j) {
        // The hue is the column divided by the full width of 153, so the last column has 152 / 153
        // and does not quite reach 1.
        const AlphaColor expected = hslToColor(float(j) / 153.0f, 0.9f, 0.5f);
        ASSERT_EQ(picture.pixel(j, 0), expected) << "column " << j;
        ASSERT_EQ(picture.pixel(j, 5), expected) << "column " << j;
    }
    EXPECT_EQ(track->fill().kind(), TBrushKind::Bitmap);
    // Copies of a Qt image share one cache key until they are changed, so equal keys show that the
    // brush uses this very picture and not a second drawing of it.
    EXPECT_EQ(track->fill().bitmap().cacheKey(), picture.cacheKey());
}

TEST(HueTrackBar, the_rendered_track_shows_the_hues_from_left_to_right)
{
    StyledTestWindow w;
    THueTrackBar* bar = addColourSlider(w);
    bar->setMax(1.0f);
    bar->setValue(1.0f); // the thumb stands at the right end
    const QImage image = w.render();
    // The track spans x 28 to 181; its middle row lies at y 199.
    for (int j : {0, 20, 51, 76, 100, 127}) {
        const AlphaColor expected = hslToColor(float(j) / 153.0f, 0.9f, 0.5f);
        // Sampling stops at column 127, x = 155, which stays clear of the thumb at the right end.
        // The tolerance of 8 per channel allows for small differences in drawing.
        const QRgb got = image.pixel(28 + j, 199);
        EXPECT_NEAR(qRed(got), red(expected), 8) << "column " << j;
        EXPECT_NEAR(qGreen(got), green(expected), 8) << "column " << j;
        EXPECT_NEAR(qBlue(got), blue(expected), 8) << "column " << j;
    }
}

TEST(HueTrackBar, the_picture_is_built_again_only_when_the_size_changes)
{
    StyledTestWindow w;
    THueTrackBar* bar = addColourSlider(w);
    // The style is already applied here, so the builds made during setup are part of the starting
    // count.
    const int builds = bar->pictureBuilds();
    (void)w.render();
    bar->setValue(0.5f);
    (void)w.render();
    bar->setPosition({30, 150});
    EXPECT_EQ(bar->pictureBuilds(), builds);
    bar->setWidth(201);
    EXPECT_EQ(bar->pictureBuilds(), builds + 1);
    // The new width less the padding at both ends gives 201 - 8 = 193 columns.
    EXPECT_EQ(bar->huePicture().width(), 193);
}

} // namespace
} // namespace tk::test
