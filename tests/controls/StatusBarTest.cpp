/*
 * Checks the status bar and the controls that go with it: the size grip, panels that carry other
 * controls, and a header's row of items. The largest test loads a whole status bar from a
 * definition and follows it from the aligned layout through clicks to the rendered pixels. The
 * smaller ones place a single control and read its parts or items after each change.
 */
#include "ButtonAndBarTestWindow.h"

#include "toolkit/controls/Header.h"
#include "toolkit/controls/HeaderItem.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/controls/ProgressBar.h"
#include "toolkit/controls/StatusBar.h"

#include <gtest/gtest.h>

namespace tk::test {
namespace {

TEST(StatusBar, show_size_grip_shows_and_hides_the_sizegrip_part)
{
    StyledTestWindow w;
    auto* bar = w.add<TStatusBar>(0, 178, 320, 22);
    auto* grip = bar->stylePart<TControl>(u"sizegrip");
    ASSERT_NE(grip, nullptr);
    EXPECT_TRUE(bar->showSizeGrip());
    EXPECT_TRUE(grip->isVisible());
    bar->setShowSizeGrip(false);
    EXPECT_FALSE(grip->isVisible());
    bar->setShowSizeGrip(true);
    EXPECT_TRUE(grip->isVisible());
}

TEST(StatusBar, a_size_grip_hidden_before_the_look_stays_hidden)
{
    StyledTestWindow w;
    auto* bar = new TStatusBar(&w.form());
    bar->setParent(&w.form());
    bar->setBounds(0, 178, 320, 22);
    // Set before there is a grip to hide, so the bar must remember the setting and apply it when
    // needStyle() brings the part in.
    bar->setShowSizeGrip(false);
    bar->needStyle();
    ASSERT_NE(bar->stylePart<TControl>(u"sizegrip"), nullptr);
    EXPECT_FALSE(bar->stylePart<TControl>(u"sizegrip")->isVisible());
}

// The window's status bar: three panels side by side with a label and a progress bar.
TEST(StatusBar, its_panels_cover_it_so_no_grip_shows)
{
    StyledTestWindow w(888, 100);
    w.load(QStringLiteral("object Form1: TForm\n"
                          "  object StatusBar1: TStatusBar\n"
                          "    Align = alBottom\n"
                          "    Height = 22\n"
                          "    TabOrder = 3\n"
                          "    object Panel1: TPanel\n"
                          "      Align = alLeft\n"
                          "      Width = 225\n"
                          "      TabOrder = 0\n"
                          "      object Label1: TLabel\n"
                          "        Align = alClient\n"
                          "        Text = 'credits'\n"
                          "      end\n"
                          "    end\n"
                          "    object Panel2: TPanel\n"
                          "      Align = alLeft\n"
                          "      Width = 312\n"
                          "      TabOrder = 1\n"
                          "      OnClick = lblhttpClick\n"
                          "      object lblhttp: TLabel\n"
                          "        Position.Point = '(15,5)'\n"
                          "        Width = 258\n"
                          "        Height = 15\n"
                          "        Font.Style = [fsUnderline]\n"
                          "        OnClick = lblhttpClick\n"
                          "        Text = 'http://example.org'\n"
                          "      end\n"
                          "    end\n"
                          "    object Panel3: TPanel\n"
                          "      Align = alClient\n"
                          "      TabOrder = 2\n"
                          "      object ProgressBar1: TProgressBar\n"
                          "        Align = alClient\n"
                          "        Max = 100\n"
                          "      end\n"
                          "    end\n"
                          "  end\n"
                          "end\n"));
    auto* panel3 = dynamic_cast<TPanel*>(w.form().findComponent(u"Panel3"));
    auto* progress = dynamic_cast<TProgressBar*>(w.form().findComponent(u"ProgressBar1"));
    ASSERT_NE(panel3, nullptr);
    ASSERT_NE(progress, nullptr);
    // The first two panels are aligned left with widths 225 and 312, so the third starts at 537
    // and, filling the rest, gets 888 - 537 = 351.
    EXPECT_FLOAT_EQ(panel3->x(), 537.0f);
    EXPECT_FLOAT_EQ(panel3->width(), 351.0f);
    EXPECT_FLOAT_EQ(progress->width(), 351.0f);

    // Anywhere on the link panel, the label included, a click is the panel's.
    w.click({300, 88});
    // The bar covers y 78 to 100 and the link panel starts at x 225, so its label covers x 240 to
    // 498 and y 83 to 98. The first click was on the label, this one is on the panel beside it.
    // Both controls name the same handler, so the count of 2 also shows that no click is reported
    // twice.
    w.click({230, 80});
    EXPECT_EQ(w.calls(QStringLiteral("lblhttpClick")), 2);

    // The grip's corner shows the progress bar's track, not the status bar's surface.
    const QImage image = w.render();
    // This place lies in the bottom right corner, where Panel3 and its progress bar cover the
    // status bar; the value is still 0, so no fill reaches it.
    EXPECT_EQ(image.pixel(880, 89), 0xFF303030U);
    EXPECT_EQ(image.pixel(100, 80), 0xFF404040U) << "the panel's surface";
}

TEST(Panel, takes_the_panel_look_and_clicks)
{
    StyledTestWindow w;
    auto* panel = w.add<TPanel>(10, 10, 50, 40);
    EventCounter clicks;
    panel->setOnClick(clicks.handler());
    w.click({30, 30});
    EXPECT_EQ(clicks.count, 1);
    // The pixel is taken where the click was, well inside the panel's x 10 to 60 and y 10 to 50,
    // and shows the surface colour of the panel's look.
    EXPECT_EQ(w.render().pixel(30, 30), 0xFF404040U);
}

TEST(Header, lays_its_items_side_by_side_and_scrolls_them)
{
    StyledTestWindow w;
    auto* header = w.add<THeader>(0, 0, 300, 21);
    header->addItem(QStringLiteral("Latitud"), 80);
    header->addItem(QStringLiteral("Longitud"), 90);
    THeaderItem* third = header->addItem(QStringLiteral("Elevaci\u00f3n"), 60);
    ASSERT_EQ(header->itemCount(), 3);
    // An item starts where the widths before it end: 80 + 90 = 170. Its height is that of the
    // header.
    EXPECT_FLOAT_EQ(third->x(), 170.0f);
    EXPECT_FLOAT_EQ(third->height(), 21.0f);
    EXPECT_EQ(header->item(1)->text(), QStringLiteral("Longitud"));
    header->setItemWidth(0, 100);
    // Widening an earlier item moves the later ones along: 100 + 90 = 190.
    EXPECT_FLOAT_EQ(third->x(), 190.0f);
    header->setOffset(30);
    // The offset is taken off the place of the items and may push them out to the left: 0 - 30 =
    // -30 for the first, 190 - 30 = 160 for the third.
    EXPECT_FLOAT_EQ(header->item(0)->x(), -30.0f);
    EXPECT_FLOAT_EQ(third->x(), 160.0f);
    header->clearItems();
    EXPECT_EQ(header->itemCount(), 0);
}

} // namespace
} // namespace tk::test
