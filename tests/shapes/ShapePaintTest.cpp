#include "ShapeTestSupport.h"

#include "toolkit/core/ClassRegistry.h"
#include "toolkit/shapes/CalloutRectangle.h"
#include "toolkit/shapes/Circle.h"
#include "toolkit/shapes/Ellipse.h"
#include "toolkit/shapes/Line.h"
#include "toolkit/shapes/Rectangle.h"
#include "toolkit/shapes/RoundRect.h"

namespace tk::shapetest {
namespace {

constexpr AlphaColor Grey = 0xFFE0E0E0U;
constexpr AlphaColor Black = 0xFF000000U;
constexpr AlphaColor Red = 0xFFFF0000U;
constexpr AlphaColor Blue = 0xFF0000FFU;

using ShapePaint = ShapeFixture;

TGradient verticalRedToBlue()
{
    TGradient g;
    g.points = {{Red, 0.0f}, {Blue, 1.0f}};
    return g;
}

TEST_F(ShapePaint, rectangle_defaults_are_a_light_grey_fill_with_a_one_pixel_black_border)
{
    auto* r = make<TRectangle>();
    r->setBounds(5, 5, 20, 10);
    const QImage img = render(*r, 40, 30);
    EXPECT_EQ(pixelAt(img, 5, 5), Black);     // top-left corner of the border
    EXPECT_EQ(pixelAt(img, 24, 14), Black);   // bottom-right corner of the border
    EXPECT_EQ(pixelAt(img, 15, 5), Black);    // top side
    EXPECT_EQ(pixelAt(img, 5, 10), Black);    // left side
    EXPECT_EQ(pixelAt(img, 6, 6), Grey);      // just inside the border
    EXPECT_EQ(pixelAt(img, 15, 10), Grey);
    EXPECT_EQ(pixelAt(img, 4, 4), White);     // outside
    EXPECT_EQ(pixelAt(img, 25, 15), White);
    EXPECT_EQ(paintedBounds(img), QRect(5, 5, 20, 10));
}

TEST_F(ShapePaint, rectangle_strokes_only_the_listed_sides)
{
    struct Row {
        const char* name;
        TSides sides;
        bool top, left, bottom, right;
    };
    const Row rows[] = {
        {"top only, as the status bar", TSide::Top, true, false, false, false},
        {"left only", TSide::Left, false, true, false, false},
        {"bottom and right", TSides(TSide::Bottom) | TSide::Right, false, false, true, true},
        {"no side", TSides(), false, false, false, false},
        {"all sides", kAllSides, true, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* r = make<TRectangle>();
        r->setBounds(0, 0, 20, 10);
        r->setSides(row.sides);
        const QImage img = render(*r, 20, 10);
        EXPECT_EQ(pixelAt(img, 10, 0), row.top ? Black : Grey);
        EXPECT_EQ(pixelAt(img, 0, 5), row.left ? Black : Grey);
        EXPECT_EQ(pixelAt(img, 10, 9), row.bottom ? Black : Grey);
        EXPECT_EQ(pixelAt(img, 19, 5), row.right ? Black : Grey);
        EXPECT_EQ(pixelAt(img, 10, 5), Grey);
    }
}

TEST_F(ShapePaint, gradient_fill_runs_top_to_bottom_by_default_and_left_to_right_when_told)
{
    auto* r = make<TRectangle>();
    r->setBounds(0, 0, 20, 40);
    r->setStroke(TBrush(TBrushKind::None));
    TBrush fill(TBrushKind::Gradient);
    fill.setGradient(verticalRedToBlue());
    r->setFill(fill);
    QImage img = render(*r, 20, 40);
    EXPECT_TRUE(near(pixelAt(img, 10, 0), Red, 8)) << std::hex << pixelAt(img, 10, 0);
    EXPECT_TRUE(near(pixelAt(img, 10, 39), Blue, 8)) << std::hex << pixelAt(img, 10, 39);
    EXPECT_EQ(pixelAt(img, 0, 20), pixelAt(img, 19, 20)) << "a vertical gradient is the same across a row";

    TGradient across = verticalRedToBlue();
    across.startPosition = {0, 0.5f};
    across.stopPosition = {1, 0.5f};
    fill.setGradient(across);
    r->setFill(fill);
    img = render(*r, 20, 40);
    EXPECT_TRUE(near(pixelAt(img, 0, 20), Red, 16));
    EXPECT_TRUE(near(pixelAt(img, 19, 20), Blue, 16));
    EXPECT_EQ(pixelAt(img, 10, 0), pixelAt(img, 10, 39)) << "a horizontal gradient is the same down a column";
}

TEST_F(ShapePaint, fill_color_path_on_a_gradient_changes_only_the_first_stop)
{
    auto* r = make<TRectangle>();
    r->setBounds(0, 0, 20, 40);
    r->setStroke(TBrush(TBrushKind::None));
    TBrush fill(TBrushKind::Gradient, 0xFF123456U);
    fill.setGradient(verticalRedToBlue());
    r->setFill(fill);

    const PropertyAccess* access = r->classInfo()->findProperty(u"Fill.Color");
    ASSERT_NE(access, nullptr);
    ASSERT_TRUE(access->getColor && access->setColor);
    EXPECT_EQ(access->getColor(*r), Red) << "the colour path reads the first stop";
    const AlphaColor green = 0xFF00FF00U;
    access->setColor(*r, green);
    EXPECT_EQ(access->getColor(*r), green);
    ASSERT_EQ(r->fill().gradient().points.size(), 2U);
    EXPECT_EQ(r->fill().gradient().points[0].color, green);
    EXPECT_EQ(r->fill().gradient().points[1].color, Blue) << "the last stop stays";
    EXPECT_EQ(r->fill().solidColor(), 0xFF123456U) << "the solid colour is not the one animated";
    const QImage img = render(*r, 20, 40);
    EXPECT_TRUE(near(pixelAt(img, 10, 0), green, 8));
    EXPECT_TRUE(near(pixelAt(img, 10, 39), Blue, 8));

    // On a solid fill the same path sets the colour itself; the lower-case spelling of one
    // style's animation finds it too.
    r->setFill(TBrush(TBrushKind::Solid, Grey));
    const PropertyAccess* lower = r->classInfo()->findProperty(u"Fill.color");
    ASSERT_EQ(lower, access);
    access->setColor(*r, Red);
    EXPECT_EQ(r->fill().solidColor(), Red);
    EXPECT_EQ(pixelAt(render(*r, 20, 40), 10, 20), Red);
}

TEST_F(ShapePaint, corner_radius_leaves_the_corner_pixel_unpainted)
{
    auto* r = make<TRectangle>();
    r->setBounds(0, 0, 20, 20);
    r->setXRadius(6);
    r->setYRadius(6);
    QImage img = render(*r, 20, 20);
    for (const QPoint corner : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 19), QPoint(19, 19)})
        EXPECT_EQ(pixelAt(img, corner.x(), corner.y()), White) << corner.x() << "," << corner.y();
    EXPECT_EQ(pixelAt(img, 10, 0), Black) << "the straight part of the top side";
    EXPECT_EQ(pixelAt(img, 10, 10), Grey);

    // Only the listed corners are rounded; the others stay square.
    r->setCorners(TCorner::TopLeft);
    img = render(*r, 20, 20);
    EXPECT_EQ(pixelAt(img, 0, 0), White);
    EXPECT_EQ(pixelAt(img, 19, 0), Black);
    EXPECT_EQ(pixelAt(img, 19, 19), Black);

    // A bevelled corner cuts the corner off as well.
    r->setCorners(kAllCorners);
    r->setCornerType(TCornerType::Bevel);
    img = render(*r, 20, 20);
    EXPECT_EQ(pixelAt(img, 0, 0), White);
    EXPECT_EQ(pixelAt(img, 10, 10), Grey);
}

TEST_F(ShapePaint, round_rect_rounds_its_ends_with_half_the_shorter_side)
{
    auto* r = make<TRoundRect>();
    r->setBounds(0, 0, 40, 10);
    const QImage img = render(*r, 40, 10);
    EXPECT_EQ(pixelAt(img, 0, 0), White);
    EXPECT_EQ(pixelAt(img, 1, 0), White) << "a radius of 5 reaches further in than a small corner";
    EXPECT_EQ(pixelAt(img, 0, 1), White);
    EXPECT_TRUE(near(pixelAt(img, 0, 5), Black, 0x30)) << "the round end touches the left edge";
    EXPECT_EQ(pixelAt(img, 20, 5), Grey);
    EXPECT_EQ(pixelAt(img, 20, 0), Black);
}

TEST_F(ShapePaint, ellipse_fills_the_rectangle_and_circle_takes_the_centred_square)
{
    auto* e = make<TEllipse>();
    e->setBounds(0, 0, 30, 10);
    QImage img = render(*e, 30, 10);
    EXPECT_EQ(pixelAt(img, 15, 5), Grey);
    EXPECT_EQ(pixelAt(img, 0, 0), White);
    EXPECT_EQ(pixelAt(img, 29, 9), White);
    EXPECT_NE(pixelAt(img, 1, 5), White) << "the ellipse reaches the left edge";

    auto* c = make<TCircle>();
    c->setBounds(0, 0, 30, 10);
    img = render(*c, 30, 10);
    EXPECT_EQ(pixelAt(img, 15, 5), Grey);
    EXPECT_EQ(pixelAt(img, 5, 5), White) << "a circle of diameter 10 starts at x 10";
    EXPECT_EQ(pixelAt(img, 24, 5), White);
    EXPECT_EQ(paintedBounds(img), QRect(10, 0, 10, 10));
}

TEST_F(ShapePaint, line_runs_along_its_line_type)
{
    struct Row {
        const char* name;
        TLineType type;
        QPoint on;
        QPoint off;
    };
    const Row rows[] = {
        {"top edge", TLineType::Top, {10, 0}, {10, 5}},
        {"left edge", TLineType::Left, {0, 10}, {5, 10}},
        {"diagonal", TLineType::Diagonal, {10, 10}, {15, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* l = make<TLine>();
        l->setBounds(0, 0, 20, 20);
        l->setLineType(row.type);
        l->setStroke(TBrush(TBrushKind::Solid, Red));
        const QImage img = render(*l, 20, 20);
        EXPECT_TRUE(near(pixelAt(img, row.on.x(), row.on.y()), Red, 60)) << std::hex << pixelAt(img, row.on.x(), row.on.y());
        EXPECT_EQ(pixelAt(img, row.off.x(), row.off.y()), White);
    }
}

TEST_F(ShapePaint, callout_rectangle_leaves_room_for_its_pointer)
{
    auto* c = make<TCalloutRectangle>();
    c->setBounds(0, 0, 40, 30);
    c->setCalloutPosition(TCalloutPosition::Top);
    c->setCalloutLength(10);
    c->setCalloutWidth(10);
    const QImage img = render(*c, 40, 30);
    EXPECT_EQ(pixelAt(img, 2, 5), White) << "beside the pointer, above the body";
    EXPECT_NE(pixelAt(img, 20, 2), White) << "the pointer's tip region is painted";
    EXPECT_EQ(pixelAt(img, 2, 10), Black) << "the body's top side";
    EXPECT_EQ(pixelAt(img, 20, 20), Grey);
    EXPECT_EQ(pixelAt(img, 20, 10), Grey) << "no stroke across the pointer's base";
}

TEST_F(ShapePaint, opacity_of_the_shape_applies_to_fill_and_stroke)
{
    auto* r = make<TRectangle>();
    r->setBounds(0, 0, 10, 10);
    r->setFill(TBrush(TBrushKind::Solid, Black));
    r->setOpacity(0.5f);
    const QImage img = render(*r, 10, 10);
    EXPECT_TRUE(near(pixelAt(img, 5, 5), 0xFF808080U, 2)) << std::hex << pixelAt(img, 5, 5);
    // The border is half transparent too; where it overlaps the fill's anti-aliased edge the
    // two layers add up, so the edge is somewhat darker than the middle.
    EXPECT_GE(red(pixelAt(img, 0, 5)), 0x50) << std::hex << pixelAt(img, 0, 5);
    EXPECT_LE(red(pixelAt(img, 0, 5)), 0x80);
}

TEST_F(ShapePaint, thick_stroke_stays_inside_the_rectangle)
{
    auto* r = make<TRectangle>();
    r->setBounds(2, 2, 20, 20);
    r->setStrokeThickness(4);
    r->setStroke(TBrush(TBrushKind::Solid, Red));
    const QImage img = render(*r, 24, 24);
    EXPECT_EQ(paintedBounds(img), QRect(2, 2, 20, 20));
    EXPECT_EQ(pixelAt(img, 5, 12), Red);
    EXPECT_EQ(pixelAt(img, 6, 12), Grey);
    EXPECT_DOUBLE_EQ(r->shapeRect().left, 2.0f);
}

} // namespace
} // namespace tk::shapetest
