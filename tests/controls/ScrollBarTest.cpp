/*
 * Checks how a scroll bar ties together its value, the thumb on its track and the input that moves
 * it. Most tests use addBar(), whose bar has a range of 0 to 100 and a viewport of 25, so the
 * value runs from 0 to 75. Clicks, drags and wheel turns go through the window and must end in the
 * same value and OnChange count as setting the value would.
 */
#include "ButtonAndBarTestWindow.h"

#include "toolkit/visual/PartGeometry.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/SmallScrollBar.h"
#include "toolkit/controls/Track.h"

#include <gtest/gtest.h>

namespace tk::test {
namespace {

// A horizontal bar 218 wide: arrow buttons of 18 at both ends leave a track of 182.
TScrollBar* addBar(StyledTestWindow& w, EventCounter& changes)
{
    auto* bar = w.add<TScrollBar>(10, 10, 218, 16);
    bar->setMax(100);
    bar->setViewportSize(25);
    bar->setSmallChange(5);
    bar->setOnChange(changes.handler());
    // The track takes its own look when first painted; the window paints it here.
    (void)w.render();
    return bar;
}

TEST(ScrollBar, its_value_is_clamped_to_min_and_max_less_the_viewport)
{
    StyledTestWindow w;
    EventCounter changes;
    TScrollBar* bar = addBar(w, changes);
    bar->setValue(90);
    EXPECT_FLOAT_EQ(bar->value(), 75.0f);
    bar->setValue(-5);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    bar->setValue(0);
    EXPECT_EQ(changes.count, 2) << "setting the value it has fires nothing";
    bar->setValue(60);
    bar->setViewportSize(50);
    EXPECT_FLOAT_EQ(bar->value(), 50.0f) << "a larger viewport pulls the value back";
    // The four changes are 90 held to 75, -5 held to 0, 60, and the pull back to 100 - 50 = 50 by
    // the viewport.
    EXPECT_EQ(changes.count, 4);
}

TEST(ScrollBar, the_thumb_is_as_long_as_the_viewport_share_and_placed_by_the_value)
{
    StyledTestWindow w;
    EventCounter changes;
    TScrollBar* bar = addBar(w, changes);
    TTrack* track = bar->track();
    ASSERT_NE(track, nullptr);
    ASSERT_NE(track->thumb(), nullptr);
    EXPECT_FLOAT_EQ(track->width(), 182.0f);
    // The thumb takes 25 of 100, which is 45.5 of the track's 182. At the highest value, 75, it
    // starts at 136.5 and so ends exactly at the track's end.
    EXPECT_NEAR(track->thumb()->width(), 182.0f * 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(track->thumb()->x(), 0.0f);
    bar->setValue(75);
    EXPECT_NEAR(track->thumb()->x(), 182.0f * 0.75f, 1e-3f);
    bar->setValue(37.5f);
    EXPECT_NEAR(track->thumb()->x(), 182.0f * 0.375f, 1e-3f);
}

TEST(ScrollBar, arrow_buttons_step_by_small_change)
{
    StyledTestWindow w;
    EventCounter changes;
    TScrollBar* bar = addBar(w, changes);
    w.click({15, 18}); // left arrow at x 10 to 28
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    // At the minimum the step has nowhere to go, and a step without effect must not fire OnChange.
    EXPECT_EQ(changes.count, 0);
    w.click({220, 18}); // right arrow at x 210 to 228
    w.click({220, 18});
    EXPECT_FLOAT_EQ(bar->value(), 10.0f);
    w.click({15, 18});
    EXPECT_FLOAT_EQ(bar->value(), 5.0f);
    EXPECT_EQ(changes.count, 3);
}

TEST(ScrollBar, dragging_the_thumb_scrolls_in_proportion)
{
    StyledTestWindow w;
    EventCounter changes;
    TScrollBar* bar = addBar(w, changes);
    TThumb* thumb = bar->track()->thumb();
    const RectF r = rectInAncestor(*thumb, *bar);
    // The thumb's rectangle is relative to the bar, so the bar's own x of 10 is added to get
    // window coordinates; 5 more puts the point inside the thumb.
    const QPointF grab{10 + r.left + 5, 18};
    // Makes sure the press will land on the thumb: on the bare track it would move a page instead.
    ASSERT_EQ(w.form().controlAt(grab), thumb);
    w.press(grab);
    // The room is 182 - 45.5 = 136.5 and stands for the values 0 to 75, so 13.65 scrolls by 7.5.
    w.move({grab.x() + 13.65, 18}); // a tenth of the room of 136.5
    EXPECT_NEAR(bar->value(), 7.5f, 1e-3f);
    w.move({grab.x() + 1000, 18});
    EXPECT_FLOAT_EQ(bar->value(), 75.0f);
    w.release({grab.x() + 1000, 18});
    EXPECT_EQ(changes.count, 2);
}

TEST(ScrollBar, a_press_beside_the_thumb_moves_a_page)
{
    StyledTestWindow w;
    EventCounter changes;
    TScrollBar* bar = addBar(w, changes);
    // The track runs from x 28 to 210 and the thumb, at value 0, ends at 73.5, so this press falls
    // after it. One page is the viewport, 25.
    w.click({200, 18});
    EXPECT_FLOAT_EQ(bar->value(), 25.0f);
}

TEST(ScrollBar, shows_only_the_parts_of_its_orientation)
{
    StyledTestWindow w;
    auto* bar = w.add<TScrollBar>(10, 10, 16, 218);
    bar->setOrientation(TOrientation::Vertical);
    EXPECT_FALSE(bar->stylePart<TControl>(u"htrack")->isVisible());
    EXPECT_FALSE(bar->stylePart<TControl>(u"leftbutton")->isVisible());
    EXPECT_TRUE(bar->stylePart<TControl>(u"vtrack")->isVisible());
    EXPECT_TRUE(bar->stylePart<TControl>(u"topbutton")->isVisible());
    ASSERT_NE(bar->track(), nullptr);
    EXPECT_EQ(bar->track()->orientation(), TOrientation::Vertical);
}

TEST(ScrollBar, the_wheel_steps_by_small_change)
{
    StyledTestWindow w;
    EventCounter changes;
    TScrollBar* bar = addBar(w, changes);
    // Qt counts 120 per wheel notch, so -240 is two notches towards higher values: 2 * 5 = 10.
    w.form().mouseWheeled({100, 18}, -240, {});
    EXPECT_FLOAT_EQ(bar->value(), 10.0f);
}

TEST(SmallScrollBar, is_a_scroll_bar_of_its_own_kind)
{
    StyledTestWindow w;
    auto* bar = w.add<TSmallScrollBar>(10, 10, 100, 8);
    EXPECT_EQ(bar->className(), QStringLiteral("TSmallScrollBar"));
    bar->setMax(10);
    bar->setValue(20);
    // No viewport is set here, so the value may go all the way up to the maximum.
    EXPECT_FLOAT_EQ(bar->value(), 10.0f);
}

} // namespace
} // namespace tk::test
