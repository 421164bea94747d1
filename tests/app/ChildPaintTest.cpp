// A partial repaint of the window paints every child whose ink reaches the part being painted,
// however far past its rectangle that ink goes: a neighbour's repaint must not erase it.

#include "toolkit/app/Form.h"
#include "toolkit/app/Registration.h"
#include "toolkit/visual/Control.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace tk;

// Records the parts of the client area the controls ask to have painted again.
class RecordingForm : public TForm {
public:
    void invalidateRect(const RectF& rect) override
    {
        rects.push_back(rect);
        TForm::invalidateRect(rect);
    }
    std::vector<RectF> rects;
};

// A path fits its data inside its rectangle with the stroke, but the miter of a sharp corner
// reaches past it: this one's tip ends some 40 pixels past the right edge (x 70), at y 30, over
// a neighbour that starts 20 pixels to the right of that edge.
const char* const kInkAndNeighbour = R"(
  object Neighbour: TRectangle
    Position.Point = '(90,10)'
    Width = 60
    Height = 60
    Fill.Color = xFF2050A0
    Stroke.Kind = bkNone
  end
  object Ink: TPath
    Position.Point = '(10,10)'
    Width = 60
    Height = 60
    Data.Data = 'M0,0 L60,10 L0,20'
    Fill.Kind = bkNone
    Stroke.Color = xFFC03020
    StrokeThickness = 20
    StrokeJoin = sjMiter
    WrapMode = pwFit
  end
)";

// A window holding `objects`, inside a holder with the settings `holder` when that is given.
QString windowWith(const char* objects, const char* holder = nullptr)
{
    QString text = QStringLiteral("object Form1: TForm\n");
    if (holder)
        text += QStringLiteral("object Holder: TLayout\n") + QString::fromUtf8(holder);
    text += QString::fromUtf8(objects);
    if (holder)
        text += QStringLiteral("end\n");
    return text + QStringLiteral("end\n");
}

// The stroke's red, give or take the anti-aliasing at the edges of the thin tip.
bool isInk(QRgb p)
{
    return qRed(p) > 160 && qGreen(p) < 90 && qBlue(p) < 90;
}

// Pixels where two pictures of the same size differ.
int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                ++n;
        }
    }
    return n;
}

TEST(ChildPainting, a_neighbours_repaint_keeps_the_wide_stroke_ink_that_reaches_into_it)
{
    registerToolkitClasses();
    RecordingForm form;
    form.setClientSize(200, 100);
    form.loadDefinition(windowWith(kInkAndNeighbour), [](QStringView) { return TNotifyEvent(); });
    auto* neighbour = dynamic_cast<TControl*>(form.findComponent(u"Neighbour"));
    ASSERT_NE(neighbour, nullptr);

    QImage picture = form.renderClient();
    // The miter's tip is drawn over the neighbour's left part.
    ASSERT_TRUE(isInk(picture.pixel(92, 30)));

    form.rects.clear();
    neighbour->repaint();
    ASSERT_FALSE(form.rects.empty());
    QPainter painter(&picture);
    for (const RectF& r : form.rects)
        form.paintClient(painter, r.toQRectF().toAlignedRect().adjusted(-1, -1, 1, 1));
    painter.end();

    EXPECT_TRUE(isInk(picture.pixel(92, 30))) << std::hex << picture.pixel(92, 30);
    EXPECT_EQ(differingPixels(picture, form.renderClient()), 0);
}

// The same two controls inside a moved and scaled holder: painting the holder's tree for a part
// of its parent leaves out only the children whose ink cannot reach that part.
const char* const kHolder = R"(
    Position.Point = '(20,10)'
    Width = 160
    Height = 80
    Scale.X = 1.5
    Scale.Y = 1.25
)";

TEST(ChildPainting, a_tree_painted_for_a_part_paints_every_child_whose_ink_reaches_it)
{
    registerToolkitClasses();
    TForm form;
    form.setClientSize(300, 130);
    form.loadDefinition(windowWith(kInkAndNeighbour, kHolder), [](QStringView) { return TNotifyEvent(); });
    auto* holder = dynamic_cast<TControl*>(form.findComponent(u"Holder"));
    ASSERT_NE(holder, nullptr);
    const QImage whole = form.renderClient();
    // The miter's tip, over the neighbour's left part: x 20 + 92 * 1.5, y 10 + 30 * 1.25.
    ASSERT_TRUE(isInk(whole.pixel(158, 47)));

    struct Part {
        const char* name;
        QRect rect;
    };
    const Part parts[] = {
        {"the tip, past the path's rectangle", QRect(150, 40, 16, 16)},
        {"the path's own part", QRect(40, 30, 30, 30)},
        {"the neighbour alone", QRect(220, 30, 30, 40)},
        {"nothing but the window", QRect(5, 110, 20, 15)},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        QImage picture(whole.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setClipRect(part.rect);
        painter.setRenderHint(QPainter::Antialiasing, true);
        holder->paintTree(painter, TreePart::Whole, QRectF(part.rect));
        painter.end();
        EXPECT_EQ(differingPixels(picture.copy(part.rect), whole.copy(part.rect)), 0);
    }
}

} // namespace
