// The scroll bars of the path view and the point grid in the real window: each shows only while
// there is something to scroll, and the area the text or the rows lie in keeps its size whether
// a bar shows or not.
#include "ProgramFixture.h"

#include "toolkit/controls/Button.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/edits/Memo.h"
#include "toolkit/grid/StringGrid.h"
#include "tools/harness/WindowDriver.h"

#include <QDir>

#include <functional>
#include <string>

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(FIXTURE_DIR "/views/") + QString::fromUtf8(name);
}

QString sample(const char* name)
{
    return QDir::cleanPath(QStringLiteral(FIXTURE_DIR "/../../Samples/") + QString::fromUtf8(name));
}

// Pixels of the scroll thumb's amber gradient (xFFF4BB40 to xFF674704, seen through the view's
// opacity of 0.7): clearly more red than blue. Nothing else near the bars is coloured so.
int amberPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            n += qRed(c) - qBlue(c) > 40 ? 1 : 0;
        }
    }
    return n;
}

QRect pixelsOf(const tk::TControl& c)
{
    return c.absoluteRect().toQRectF().toAlignedRect();
}

struct ViewRow {
    const char* name;
    const char* shortTrack;
    const char* longTrack;
    // Shows the view after a load.
    std::function<void(TForm4&)> show;
    std::function<tk::TStyledControl&(TForm4&)> view;
};

void PrintTo(const ViewRow& row, std::ostream* os)
{
    *os << row.name;
}

const ViewRow kViews[] = {
    {"path_view", "one_point.gpx", "ruta_bici_larga.gpx",
     [](TForm4& w) { driver::click(w, *w.chkVerData); },
     [](TForm4& w) -> tk::TStyledControl& { return *w.mmData; }},
    {"point_grid", "one_point.gpx", "ruta_bici_larga.gpx",
     [](TForm4& w) { driver::click(w, *w.chkVerDatos); },
     [](TForm4& w) -> tk::TStyledControl& { return *w.StringGrid1; }},
};

} // namespace

class IdleScrollBar : public ProgramTest, public ::testing::WithParamInterface<ViewRow> {
protected:
    void showTrack(const QString& path)
    {
        answerer->chooseFile(path);
        driver::click(*window, *window->Button4);
        ASSERT_GT(window->pointCount(), 0) << path.toStdString();
        // A load empties the path view; it is filled again as its box is toggled, so a view
        // already shown is hidden and shown again.
        if (GetParam().view(*window).isVisible())
            GetParam().show(*window);
        GetParam().show(*window);
        ASSERT_TRUE(GetParam().view(*window).isVisible());
    }
    // The part of the look the text or the rows lie in.
    QRect contentArea()
    {
        const auto* content = GetParam().view(*window).stylePart<tk::TControl>(u"content");
        EXPECT_NE(content, nullptr) << "no content part in the look";
        return content ? pixelsOf(*content) : QRect();
    }
    tk::TScrollBar& bar(const char* name)
    {
        auto* b = GetParam().view(*window).stylePart<tk::TScrollBar>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << "no " << name << " in the look";
        return *b;
    }
};

TEST_P(IdleScrollBar, a_bar_shows_only_while_there_is_something_to_scroll_and_the_content_keeps_its_size)
{
    const ViewRow& row = GetParam();
    const std::string longPath = sample(row.longTrack).toStdString();

    showTrack(fixture(row.shortTrack));
    QImage picture = window->renderClient();
    const QRect shortContent = contentArea();
    const QRect vertical = pixelsOf(bar("vscrollbar"));
    EXPECT_FALSE(bar("vscrollbar").canScroll()) << "one point fits";
    EXPECT_EQ(amberPixels(picture, vertical), 0) << "an idle vertical bar shows its thumb";
    if (bar("hscrollbar").isVisible())
        EXPECT_EQ(amberPixels(picture, pixelsOf(bar("hscrollbar"))), 0) << "an idle horizontal bar shows its thumb";

    showTrack(QString::fromStdString(longPath));
    picture = window->renderClient();
    EXPECT_TRUE(bar("vscrollbar").canScroll()) << longPath;
    EXPECT_GT(amberPixels(picture, vertical), 40) << "the bar does not come back when there is something to scroll";
    EXPECT_EQ(pixelsOf(bar("vscrollbar")), vertical) << "the bar moved";
    EXPECT_EQ(contentArea(), shortContent) << "the text or the rows moved as the bar came";

    // Back to a short track: the bar goes again.
    showTrack(fixture(row.shortTrack));
    EXPECT_EQ(amberPixels(window->renderClient(), vertical), 0);
}

INSTANTIATE_TEST_SUITE_P(Window, IdleScrollBar, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<ViewRow>& info) { return std::string(info.param.name); });
