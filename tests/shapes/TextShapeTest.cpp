/*
 * Checks the TText shape through its property values, through textRect for layout and through the
 * pixels it leaves on a small white picture. The drawing tests render a shape and reduce the
 * result to the box of non-white pixels, so they hold for different fonts as long as the limits
 * leave some room. Shapes are made or loaded through the fixture, which owns them.
 */
#include "ShapeTestSupport.h"

#include "toolkit/shapes/Text.h"

#include <QGuiApplication>

namespace tk::shapetest {
namespace {

constexpr AlphaColor Red = 0xFFFF0000U;

using TextShape = ShapeFixture;

// The box of the pixels that took the text colour at least partly (anti-aliased edges count).
QRect inkBounds(const QImage& img)
{
    return paintedBounds(img);
}

TEST_F(TextShape, defaults_are_black_text_without_stroke_in_the_application_font_at_11_pixels)
{
    auto* t = make<TText>();
    EXPECT_EQ(t->fill().kind(), TBrushKind::Solid);
    EXPECT_EQ(t->fill().color(), 0xFF000000U);
    EXPECT_EQ(t->stroke().kind(), TBrushKind::None);
    EXPECT_EQ(t->horzTextAlign(), TTextAlign::Center);
    EXPECT_EQ(t->vertTextAlign(), TTextAlign::Center);
    EXPECT_FALSE(t->wordWrap());
    EXPECT_FLOAT_EQ(t->font().size, 11.0f);
    // The conversion must carry the size over as pixels, not points, so 11 stays 11 whatever the
    // screen's resolution.
    const QFont f = t->font().toQFont();
    EXPECT_EQ(f.pixelSize(), 11);
    EXPECT_EQ(f.family(), QGuiApplication::font().family());
}

TEST_F(TextShape, is_drawn_in_its_fill_colour_inside_its_rectangle)
{
    auto* t = make<TText>();
    t->setBounds(10, 10, 80, 20);
    t->setText(QStringLiteral("HHHH"));
    t->setFill(TBrush(TBrushKind::Solid, Red));
    const QImage img = render(*t, 100, 40);
    const QRect ink = inkBounds(img);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(10, 10, 80, 20).contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // Blending pure red over white lowers green and blue by the same amount, so the two stay equal
    // at every edge pixel. A difference would mean a foreign colour, such as coloured subpixel
    // smoothing.
    int pureRed = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const AlphaColor c = pixelAt(img, x, y);
            if (red(c) > 0xF0 && green(c) < 0x60)
                ++pureRed;
            EXPECT_EQ(green(c), blue(c)) << "only shades between white and the text colour";
        }
    }
    EXPECT_GT(pureRed, 10) << "the strokes of H are nearly solid red";
}

TEST_F(TextShape, alignment_places_the_text_in_its_rectangle)
{
    struct Row {
        const char* name;
        TTextAlign horz;
        TTextAlign vert;
        // Expected position of the ink inside the 100 x 40 rectangle at (0, 0).
        bool nearLeft, nearRight, nearTop, nearBottom;
    };
    const Row rows[] = {
        {"centred", TTextAlign::Center, TTextAlign::Center, false, false, false, false},
        {"leading, leading", TTextAlign::Leading, TTextAlign::Leading, true, false, true, false},
        {"trailing, trailing", TTextAlign::Trailing, TTextAlign::Trailing, false, true, false, true},
    };
    // The limits leave a few pixels for the font's own bearings. The last column is 99 and the
    // last row 39, so right > 94 and bottom > 31 mirror left < 5 and top < 8.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* t = make<TText>();
        t->setBounds(0, 0, 100, 40);
        t->setText(QStringLiteral("HH"));
        t->setHorzTextAlign(row.horz);
        t->setVertTextAlign(row.vert);
        const QRect ink = inkBounds(render(*t, 100, 40));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_EQ(ink.left() < 5, row.nearLeft) << ink.left();
        EXPECT_EQ(ink.right() > 94, row.nearRight) << ink.right();
        EXPECT_EQ(ink.top() < 8, row.nearTop) << ink.top();
        EXPECT_EQ(ink.bottom() > 31, row.nearBottom) << ink.bottom();
        if (row.horz == TTextAlign::Center) {
            // The room on the right is 99 less the last ink column. Two pixels of difference are
            // allowed for rounding and uneven glyph edges.
            EXPECT_LE(std::abs(ink.left() - (99 - ink.right())), 2) << "as much room on both sides";
        }
    }
}

TEST_F(TextShape, text_that_does_not_fit_runs_past_the_rectangle)
{
    auto* t = make<TText>();
    t->setBounds(40, 10, 20, 20);
    t->setText(QStringLiteral("HHHHHHHHHH"));
    const QImage img = render(*t, 100, 40);
    const QRect ink = inkBounds(img);
    // The rectangle spans x 40 to 60 and the text is centred by default, so the excess has to show
    // on both sides rather than be clipped or pushed to one.
    EXPECT_LT(ink.left(), 40);
    EXPECT_GT(ink.right(), 60);
}

TEST_F(TextShape, word_wrap_breaks_long_text_into_lines)
{
    auto* t = make<TText>();
    t->setBounds(0, 0, 60, 80);
    t->setText(QStringLiteral("one two three four five six"));
    // The height of the unwrapped text is taken first as a yardstick. More than twice that height
    // after wrapping means at least three lines.
    const float oneLine = t->textRect().height();
    t->setWordWrap(true);
    EXPECT_GT(t->textRect().height(), 2 * oneLine);
    EXPECT_LE(t->textRect().width(), 60.0f);
}

TEST_F(TextShape, changes_repaint_and_same_values_do_not)
{
    RepaintRecorder window;
    auto* t = make<TText>();
    t->setParent(&window);
    t->setBounds(0, 0, 50, 20);
    t->setText(QStringLiteral("a"));
    // The first setText and the set-up may have asked for repaints. After clearing, a recorded
    // rectangle can come just from the repeated value.
    window.rects.clear();
    t->setText(QStringLiteral("a"));
    EXPECT_TRUE(window.rects.empty());
    // The font is changed on a copy and handed back through setFont, which gives the shape the
    // chance to notice the difference and repaint.
    TFont bold = t->font();
    bold.bold = true;
    t->setFont(bold);
    EXPECT_FALSE(window.rects.empty());
    // The shape outlives the local window, so it must not keep it as its parent.
    t->setParent(nullptr);
}

TEST_F(TextShape, loads_text_font_and_alignment)
{
    TText* t = load<TText>(R"(object TText
  Width = 60.000000000000000000
  Height = 20.000000000000000000
  Fill.Color = xFFE0E0E0
  Font.Family = 'DejaVu Serif'
  Font.Size = 14.000000000000000000
  Font.Style = [fsBold, fsItalic, fsUnderline, fsStrikeOut]
  HorzTextAlign = taLeading
  VertTextAlign = taTrailing
  WordWrap = True
  Text = 'label'
  Trimming = ttCharacter
end
)");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(), QStringLiteral("label"));
    EXPECT_EQ(t->fill().color(), 0xFFE0E0E0U);
    EXPECT_EQ(t->font().family, QStringLiteral("DejaVu Serif"));
    EXPECT_FLOAT_EQ(t->font().size, 14.0f);
    // The four style flags come from one set in the text, so each is checked on its own here and
    // again below after the conversion to a Qt font.
    EXPECT_TRUE(t->font().bold && t->font().italic && t->font().underline && t->font().strikeout);
    EXPECT_EQ(t->horzTextAlign(), TTextAlign::Leading);
    EXPECT_EQ(t->vertTextAlign(), TTextAlign::Trailing);
    EXPECT_TRUE(t->wordWrap());
    const QFont f = t->font().toQFont();
    EXPECT_TRUE(f.bold() && f.italic() && f.underline() && f.strikeOut());
    EXPECT_EQ(f.pixelSize(), 14);
}

} // namespace
} // namespace tk::shapetest
