/*
 * Paints a small rectangle carrying a glow, an inner glow or a shadow and checks single pixels,
 * the repaint area and the reading of effects from object text. An effect works on the control it
 * is a child of, so withEffect prepares a plain white 20 x 20 rectangle and makes the effect its
 * child. White on a white background leaves no trace, so a pixel of another colour comes from the
 * effect. The loading test builds its own rectangle from text and checks the values before it
 * renders.
 */
#include "tests/shapes/ShapeTestSupport.h"

#include "toolkit/effects/GlowEffect.h"
#include "toolkit/effects/InnerGlowEffect.h"
#include "toolkit/effects/ShadowEffect.h"
#include "toolkit/shapes/Rectangle.h"

namespace tk::shapetest {
namespace {

constexpr AlphaColor Orange = 0xFFF69E2DU;
constexpr AlphaColor Grey = 0xFFE0E0E0U;

using Effects = ShapeFixture;

// A 20 x 20 rectangle at (10, 10) with a white fill and no border, carrying one effect.
template <class E>
E* withEffect(ShapeFixture& f, TRectangle* r, E* effect)
{
    Q_UNUSED(f);
    r->setBounds(10, 10, 20, 20);
    r->setFill(TBrush(TBrushKind::Solid, White));
    r->setStroke(TBrush(TBrushKind::None));
    effect->setParent(r);
    return effect;
}

TEST_F(Effects, glow_is_painted_around_the_control_only_while_enabled)
{
    auto* r = make<TRectangle>();
    auto* glow = withEffect(*this, r, make<TGlowEffect>());
    glow->setGlowColor(Orange);
    glow->setSoftness(0.2f);
    glow->setOpacity(0.9f);
    EXPECT_FLOAT_EQ(glow->reach(), 4.0f);

    glow->setEnabled(false);
    EXPECT_FALSE(glow->isEffectActive());
    EXPECT_TRUE(paintedBounds(render(*r, 40, 40)).isEmpty()) << "a white rectangle on white shows nothing";

    glow->setEnabled(true);
    EXPECT_TRUE(glow->isEffectActive());
    const QImage img = render(*r, 40, 40);
    // Column 9 is the last one left of the rectangle, which starts at 10. Over white the orange
    // lowers blue (0x2D) far more than red (0xF6), so a tint shows as red above blue.
    const AlphaColor next = pixelAt(img, 9, 20);
    EXPECT_NE(next, White) << "just outside the left edge";
    EXPECT_GT(red(next), blue(next)) << "tinted towards orange";
    EXPECT_EQ(pixelAt(img, 20, 20), White) << "the control paints over the middle";
    // Four pixels on both sides of 10 to 30 give 6 to 34, hence a start of 6 and a size of 28.
    EXPECT_EQ(paintedBounds(img).intersected(QRect(0, 0, 40, 40)), QRect(6, 6, 28, 28))
        << "the halo reaches four pixels out";
    // The halo fades outward.
    EXPECT_LT(blue(pixelAt(img, 9, 20)), blue(pixelAt(img, 7, 20)));
}

TEST_F(Effects, enabling_repaints_the_control_with_the_reach_of_its_effects)
{
    RepaintRecorder window;
    auto* r = make<TRectangle>();
    r->setParent(&window);
    auto* glow = withEffect(*this, r, make<TGlowEffect>());
    glow->setSoftness(0.5f);
    // Drops whatever the set-up calls recorded, since the checks below are about setEnabled alone.
    window.rects.clear();
    glow->setEnabled(true);
    EXPECT_TRUE(window.rects.empty()) << "enabled already";
    glow->setEnabled(false);
    ASSERT_EQ(window.rects.size(), 1U);
    // A softness of 0.5 reaches 10 pixels, so the one rectangle must span at least 0 to 40 across;
    // a larger one passes too.
    EXPECT_LE(window.rects[0].left, 10.0f - 10.0f);
    EXPECT_GE(window.rects[0].right, 30.0f + 10.0f);
    // The window is a local of this test, so the rectangle lets go of it before it is destroyed.
    r->setParent(nullptr);
}

TEST_F(Effects, inner_glow_is_painted_inside_the_edges_over_the_control)
{
    auto* r = make<TRectangle>();
    auto* glow = withEffect(*this, r, make<TInnerGlowEffect>());
    glow->setGlowColor(0xFF0000FFU);
    glow->setSoftness(0.2f);
    const QImage img = render(*r, 40, 40);
    EXPECT_NE(pixelAt(img, 10, 20), White) << "the edge pixel is tinted";
    EXPECT_EQ(pixelAt(img, 20, 20), White) << "the middle is not";
    EXPECT_EQ(pixelAt(img, 8, 20), White) << "nothing outside";
    EXPECT_FLOAT_EQ(glow->reach(), 0.0f);
}

TEST_F(Effects, shadow_falls_in_its_direction_behind_the_control)
{
    auto* r = make<TRectangle>();
    auto* shadow = withEffect(*this, r, make<TShadowEffect>());
    shadow->setDistance(4);
    shadow->setDirection(45);
    shadow->setSoftness(0.1f);
    shadow->setOpacity(0.6f);
    const QImage img = render(*r, 40, 40);
    // A distance of 4 at 45 degrees is 2.828 each way, so the shadow ends near 32.8 while the
    // control ends at 30: pixel 31 shows shadow alone.
    EXPECT_LT(red(pixelAt(img, 31, 31)), 200) << "below right of the control";
    EXPECT_EQ(pixelAt(img, 8, 8), White) << "nothing above left";
    EXPECT_EQ(pixelAt(img, 20, 20), White) << "the control covers its own shadow";
    EXPECT_NEAR(shadow->offset().x, 2.828f, 1e-3);
    EXPECT_NEAR(shadow->offset().y, 2.828f, 1e-3);
}

TEST_F(Effects, load_from_object_text_with_their_trigger)
{
    TRectangle* r = load<TRectangle>(R"(object TRectangle
  Width = 20.000000000000000000
  Height = 20.000000000000000000
  object TGlowEffect
    Trigger = 'IsFocused=true'
    Enabled = False
    Softness = 0.200000002980232200
    GlowColor = xFFF69E2D
    Opacity = 0.899999976158142100
  end
  object TInnerGlowEffect
    Trigger = 'IsPressed=true'
    Enabled = False
    Softness = 0.400000005960464500
    GlowColor = xFF4F4848
    Opacity = 0.899999976158142100
  end
  object TShadowEffect
    Distance = 5.000000000000000000
    Direction = 90.000000000000000000
    Softness = 0.300000011920929000
    Opacity = 0.500000000000000000
    ShadowColor = claGray
  end
end
)");
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->childCount(), 3);
    auto* glow = dynamic_cast<TGlowEffect*>(r->children()[0]);
    auto* inner = dynamic_cast<TInnerGlowEffect*>(r->children()[1]);
    auto* shadow = dynamic_cast<TShadowEffect*>(r->children()[2]);
    ASSERT_TRUE(glow && inner && shadow);
    EXPECT_EQ(glow->trigger(), QStringLiteral("IsFocused=true"));
    EXPECT_FALSE(glow->isEnabled());
    EXPECT_FLOAT_EQ(glow->softness(), 0.2f);
    EXPECT_EQ(glow->glowColor(), Orange);
    EXPECT_FLOAT_EQ(glow->opacity(), 0.9f);
    EXPECT_EQ(inner->trigger(), QStringLiteral("IsPressed=true"));
    EXPECT_EQ(inner->glowColor(), 0xFF4F4848U);
    EXPECT_FLOAT_EQ(inner->softness(), 0.4f);
    // The text has no Enabled line for the shadow, so this is the default, unlike the two effects
    // that say False.
    EXPECT_TRUE(shadow->isEnabled());
    EXPECT_FLOAT_EQ(shadow->distance(), 5.0f);
    EXPECT_FLOAT_EQ(shadow->direction(), 90.0f);
    EXPECT_EQ(shadow->shadowColor(), 0xFF808080U);
    // Disabled effects add nothing to the picture (the fill is the default grey).
    const QImage img = render(*r, 20, 20);
    // The shadow is enabled, but it lies behind the control, which covers this middle pixel.
    EXPECT_EQ(pixelAt(img, 10, 10), Grey);
}

} // namespace
} // namespace tk::shapetest
