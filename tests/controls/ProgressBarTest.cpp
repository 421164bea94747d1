/*
 * Checks that a progress bar turns its value into the length of the indicator inside its look. The
 * indicator lies 2 in from either end of the track, so its full length is the bar's length less 4,
 * and the value's share of the range from min to max is taken of that. Tests read the indicator's
 * geometry or the rendered pixels, and also cover vertical bars, loading from a definition and the
 * animation of the look.
 */
#include "ButtonAndBarTestWindow.h"

#include "toolkit/animation/Animation.h"
#include "toolkit/controls/ProgressBar.h"

#include <gtest/gtest.h>

#include <vector>

namespace tk::test {
namespace {

// The progress bar of the status bar: 351 x 22, 0 to 100.
TProgressBar* addBar(StyledTestWindow& w)
{
    return w.add<TProgressBar>(0, 0, 351, 22);
}

// A range, the value set, and what the bar must then hold and show; set and value differ where
// clamping takes place.
struct FillCase {
    const char* name;
    float min;
    float max;
    float set;
    float value;
    float indicatorWidth; // of the inner length 351 - 2 - 2 = 347
};

class ProgressFill : public ::testing::TestWithParam<FillCase> {};

// The share is (value - min) / (max - min). With a range of 50 to 150 and a value of 75 it is 25 /
// 100, so the indicator is 347 * 0.25 = 86.75 long. A value of 250 in 0 to 100 is first held to
// 100 and fills all 347.
TEST_P(ProgressFill, sizes_the_indicator_to_the_value_share_of_the_inner_length)
{
    const FillCase& c = GetParam();
    StyledTestWindow w(400, 60);
    TProgressBar* bar = addBar(w);
    bar->setMin(c.min);
    bar->setMax(c.max);
    bar->setValue(c.set);
    EXPECT_FLOAT_EQ(bar->value(), c.value);
    auto* indicator = bar->stylePart<TControl>(u"hindicator");
    ASSERT_NE(indicator, nullptr);
    EXPECT_NEAR(indicator->width(), c.indicatorWidth, 1e-3f);
    EXPECT_FLOAT_EQ(indicator->x(), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, ProgressFill,
                         ::testing::Values(FillCase{"empty_at_0", 0, 100, 0, 0, 0},
                                           FillCase{"value_37", 0, 100, 37, 37, 347 * 0.37f},
                                           FillCase{"full_at_100", 0, 100, 100, 100, 347},
                                           FillCase{"below_min_is_clamped", 0, 100, -20, 0, 0},
                                           FillCase{"above_max_is_clamped", 0, 100, 250, 100, 347},
                                           FillCase{"offset_range", 50, 150, 75, 75, 347 * 0.25f}),
                         [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST(ProgressBar, the_fill_follows_a_change_of_the_bar_width)
{
    StyledTestWindow w(600, 60);
    TProgressBar* bar = addBar(w);
    bar->setValue(50);
    // The value is left alone, so the resize by itself must lay out the indicator again: 504 - 4 =
    // 500, and half of that is 250.
    bar->setWidth(504);
    auto* indicator = bar->stylePart<TControl>(u"hindicator");
    ASSERT_NE(indicator, nullptr);
    EXPECT_NEAR(indicator->width(), 250.0f, 1e-3f);
}

TEST(ProgressBar, the_rendered_fill_ends_at_the_value)
{
    StyledTestWindow w(400, 30);
    TProgressBar* bar = addBar(w);
    bar->setValue(50);
    const QImage image = w.render();
    // The indicator runs from x 2 to 2 + 173.5; the track beyond it.
    EXPECT_EQ(image.pixel(20, 4), 0xFFF5CD76U) << "an untouched place of the fill (the band sweeps elsewhere)";
    // The fill ends at 175.5, so x 250 shows the bare track; x 1 below lies in the margin of 2
    // before the indicator starts.
    EXPECT_EQ(image.pixel(250, 11), 0xFF303030U);
    EXPECT_EQ(image.pixel(1, 11), 0xFF303030U);
}

TEST(ProgressBar, a_vertical_bar_fills_vindicator_from_the_bottom)
{
    StyledTestWindow w(100, 200);
    auto* bar = w.add<TProgressBar>(10, 10, 22, 104);
    bar->setOrientation(TOrientation::Vertical);
    bar->setValue(25);
    auto* indicator = bar->stylePart<TControl>(u"vindicator");
    ASSERT_NE(indicator, nullptr);
    EXPECT_NEAR(indicator->height(), 25.0f, 1e-3f);
    // The lower edge stays at 104 - 2 = 102 and the top moves with the value: 25 of the inner
    // height of 100 puts it at y 77.
    EXPECT_NEAR(indicator->y() + indicator->height(), 102.0f, 1e-3f);
    EXPECT_FALSE(bar->stylePart<TControl>(u"htrack")->isVisible());
}

TEST(ProgressBar, taking_its_look_starts_the_shine_band)
{
    StyledTestWindow w(400, 60);
    TProgressBar* bar = addBar(w);
    std::vector<TAnimation*> animations;
    // Walks the whole tree of the look, since an animation may sit at any depth. It is a
    // std::function because the lambda has to call itself by name.
    std::function<void(TTreeObject&)> collect = [&](TTreeObject& o) {
        for (TTreeObject* child : o.children()) {
            if (auto* a = dynamic_cast<TAnimation*>(child))
                animations.push_back(a);
            collect(*child);
        }
    };
    ASSERT_NE(bar->styleResource(), nullptr);
    collect(*bar->styleResource());
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_TRUE(animations[0]->isRunning());
    EXPECT_TRUE(animations[0]->loop());
}

// Value stands before Max in the text, and the bar starts with a range of 0 to 100. Holding 150 to
// that range as soon as it is read would leave 100, so the value may be limited only once the
// stored range is known.
TEST(ProgressBar, a_stored_value_before_its_range_is_kept)
{
    StyledTestWindow w;
    w.load(QStringLiteral("object Form1: TForm\n"
                          "  object ProgressBar1: TProgressBar\n"
                          "    Width = 351\n"
                          "    Height = 22\n"
                          "    Value = 150\n"
                          "    Max = 200\n"
                          "    Min = 0\n"
                          "    Orientation = orHorizontal\n"
                          "  end\n"
                          "end\n"));
    auto* bar = dynamic_cast<TProgressBar*>(w.form().findComponent(u"ProgressBar1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->value(), 150.0f);
    EXPECT_FLOAT_EQ(bar->max(), 200.0f);
}

} // namespace
} // namespace tk::test
