/*
 * Checks how a label hands its text and text settings to the text part of its look, and how it
 * leaves the mouse to what lies beneath it. Settings are made through the label and read back from
 * textPart(), which belongs to the look and so is tested against null first. Tests cover settings
 * made before the look is taken as well as after it, a label loaded from a definition, and the
 * pixels finally drawn.
 */
#include "ButtonAndBarTestWindow.h"

#include "toolkit/controls/Label.h"
#include "toolkit/controls/Panel.h"

#include <gtest/gtest.h>

namespace tk::test {
namespace {

TEST(Label, its_text_alignment_wrap_and_font_reach_the_text_part)
{
    StyledTestWindow w;
    auto* label = w.add<TLabel>(10, 10, 120, 15);
    label->setText(QStringLiteral("Escala:"));
    label->setTextAlign(TTextAlign::Trailing);
    label->setVertTextAlign(TTextAlign::Leading);
    label->setWordWrap(false);
    TFont font;
    font.family = QStringLiteral("DejaVu Sans");
    font.size = 14;
    font.underline = true;
    label->setFont(font);

    TText* part = label->textPart();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->text(), QStringLiteral("Escala:"));
    EXPECT_EQ(part->horzTextAlign(), TTextAlign::Trailing);
    EXPECT_EQ(part->vertTextAlign(), TTextAlign::Leading);
    EXPECT_FALSE(part->wordWrap());
    // Font and colour go separate ways: the font set on the label overrides the one from the look,
    // while the colour stays that of the part.
    EXPECT_EQ(part->font(), font) << "the label's own font replaces the part's";
    EXPECT_EQ(part->fill().color(), 0xFF00C000U) << "the part keeps its colour";
}

TEST(Label, text_set_before_the_look_is_taken_reaches_the_part)
{
    StyledTestWindow w;
    auto* label = new TLabel(&w.form());
    label->setParent(&w.form());
    // Set while there is no text part to receive it, so the label must keep the text and pass it
    // on in needStyle().
    label->setText(QStringLiteral("..."));
    label->needStyle();
    ASSERT_NE(label->textPart(), nullptr);
    EXPECT_EQ(label->textPart()->text(), QStringLiteral("..."));
}

TEST(Label, a_foreground_brush_of_the_look_gives_the_text_colour)
{
    StyledTestWindow w;
    auto* label = new TLabel(&w.form());
    label->setParent(&w.form());
    // Chosen before needStyle(), so this named look is the one taken; its foreground brush then
    // decides the colour of the text part.
    label->setStyleLookup(QStringLiteral("foregroundlabelstyle"));
    label->needStyle();
    ASSERT_NE(label->textPart(), nullptr);
    EXPECT_EQ(label->textPart()->fill().color(), 0xFFEAEAEAU);
}

TEST(Label, takes_neither_the_mouse_nor_the_focus_so_clicks_reach_the_panel_below)
{
    StyledTestWindow w;
    auto* panel = w.add<TPanel>(0, 0, 312, 22);
    auto* label = new TLabel(&w.form());
    label->setParent(panel);
    // Relative to the panel, which starts at the window's origin, so the label covers x 15 to 273
    // and y 5 to 20. The click at (40,12) is thus inside both controls.
    label->setBounds(15, 5, 258, 15);
    EventCounter panelClicks;
    EventCounter labelClicks;
    panel->setOnClick(panelClicks.handler());
    // The label gets a handler too, so the test shows that a bound OnClick does not make it take
    // clicks from the panel.
    label->setOnClick(labelClicks.handler());

    EXPECT_FALSE(label->hitTest());
    EXPECT_FALSE(label->canFocus());
    w.click({40, 12});
    EXPECT_EQ(panelClicks.count, 1);
    EXPECT_EQ(labelClicks.count, 0);
}

TEST(Label, a_definition_sets_its_font_style_and_text)
{
    StyledTestWindow w;
    w.load(QStringLiteral("object Form1: TForm\n"
                          "  object lblhttp: TLabel\n"
                          "    Position.Point = '(15,5)'\n"
                          "    Width = 258\n"
                          "    Height = 15\n"
                          "    Font.Family = 'Tahoma'\n"
                          "    Font.Size = 12\n"
                          "    Font.Style = [fsUnderline, fsBold]\n"
                          "    TextAlign = taCenter\n"
                          "    VertTextAlign = taTrailing\n"
                          "    WordWrap = False\n"
                          "    AutoSize = True\n"
                          "    Trimming = ttCharacter\n"
                          "    Text = 'http://example.org'\n"
                          "  end\n"
                          "end\n"));
    auto* label = dynamic_cast<TLabel*>(w.form().findComponent(u"lblhttp"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("http://example.org"));
    EXPECT_EQ(label->font().family, QStringLiteral("Tahoma"));
    EXPECT_EQ(label->font().size, 12.0f);
    EXPECT_TRUE(label->font().underline);
    EXPECT_TRUE(label->font().bold);
    // The style set names underline and bold only; what it leaves out must stay off.
    EXPECT_FALSE(label->font().italic);
    EXPECT_EQ(label->textAlign(), TTextAlign::Center);
    EXPECT_EQ(label->vertTextAlign(), TTextAlign::Trailing);
    EXPECT_TRUE(label->autoSize());
}

TEST(Label, shows_its_text_in_the_part_colour)
{
    // The window is exactly as large as the label, so the picture holds nothing but the label and
    // its background.
    StyledTestWindow w(200, 60);
    auto* label = w.add<TLabel>(0, 0, 200, 60);
    label->setText(QStringLiteral("MMMM"));
    TFont font;
    font.size = 40;
    font.bold = true;
    label->setFont(font);
    const QImage image = w.render();
    // Only pixels of exactly the part's colour count; edge pixels blended with the background do
    // not. Four bold capitals at size 40 have wide strokes, and the low limit of 50 leaves room
    // for differences between fonts.
    int green = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            green += image.pixel(x, y) == 0xFF00C000U ? 1 : 0;
    }
    EXPECT_GT(green, 50);
}

} // namespace
} // namespace tk::test
