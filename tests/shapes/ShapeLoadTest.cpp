#include "ShapeTestSupport.h"

#include "toolkit/rtl/Exception.h"
#include "toolkit/shapes/BrushObject.h"
#include "toolkit/shapes/CalloutRectangle.h"
#include "toolkit/shapes/Circle.h"
#include "toolkit/visual/Content.h"
#include "toolkit/shapes/Image.h"
#include "toolkit/visual/Layout.h"
#include "toolkit/shapes/Line.h"
#include "toolkit/shapes/Path.h"
#include "toolkit/shapes/Rectangle.h"
#include "toolkit/shapes/RoundRect.h"
#include "toolkit/shapes/Text.h"

#include <QBuffer>

#include <string>

namespace tk::shapetest {
namespace {

using ShapeLoading = ShapeFixture;

template <class T>
T* childAt(TTreeObject* parent, int index)
{
    auto* c = dynamic_cast<T*>(parent->children().at(static_cast<std::size_t>(index)));
    EXPECT_NE(c, nullptr) << "child " << index << " has another class";
    return c;
}

TEST_F(ShapeLoading, a_rectangle_takes_every_brush_stroke_and_corner_setting)
{
    TRectangle* r = load<TRectangle>(R"(object TRectangle
  Width = 50.000000000000000000
  Height = 50.000000000000000000
  Fill.Kind = bkGradient
  Fill.Gradient.Points = <
    item
      Color = xFF5A5A5A
      Offset = 0.000000000000000000
    end
    item
      Color = xFF3D3D3D
      Offset = 0.525179862976074200
    end
    item
      Color = xFF303030
      Offset = 1.000000000000000000
    end>
  Fill.Gradient.StartPosition.X = 0.250000000000000000
  Fill.Gradient.StartPosition.Y = 0.500000000000000000
  Fill.Gradient.StopPosition.Point = '(1,0.5)'
  Fill.Gradient.Style = gsLinear
  Stroke.Kind = bkSolid
  Stroke.Color = xFF222222
  StrokeThickness = 2.000000000000000000
  StrokeCap = scRound
  StrokeJoin = sjBevel
  StrokeDash = sdDash
  XRadius = 3.000000000000000000
  YRadius = 4.000000000000000000
  Corners = [crTopLeft, crBottomRight]
  CornerType = ctInnerLine
  Sides = [sdTop]
end
)");
    ASSERT_NE(r, nullptr);
    const TBrush& fill = r->fill();
    EXPECT_EQ(fill.kind(), TBrushKind::Gradient);
    ASSERT_EQ(fill.gradient().points.size(), 3U);
    EXPECT_EQ(fill.gradient().points[0], (TGradientPoint{0xFF5A5A5AU, 0.0f}));
    EXPECT_EQ(fill.gradient().points[1], (TGradientPoint{0xFF3D3D3DU, 0.525179862976074200f}));
    EXPECT_EQ(fill.gradient().points[2], (TGradientPoint{0xFF303030U, 1.0f}));
    EXPECT_EQ(fill.gradient().startPosition, (PointF{0.25f, 0.5f}));
    EXPECT_EQ(fill.gradient().stopPosition, (PointF{1.0f, 0.5f}));
    EXPECT_EQ(fill.gradient().style, TGradientStyle::Linear);
    EXPECT_EQ(r->stroke().kind(), TBrushKind::Solid);
    EXPECT_EQ(r->stroke().color(), 0xFF222222U);
    EXPECT_FLOAT_EQ(r->strokeThickness(), 2.0f);
    EXPECT_EQ(r->strokeCap(), TStrokeCap::Round);
    EXPECT_EQ(r->strokeJoin(), TStrokeJoin::Bevel);
    EXPECT_EQ(r->strokeDash(), TStrokeDash::Dash);
    EXPECT_FLOAT_EQ(r->xRadius(), 3.0f);
    EXPECT_FLOAT_EQ(r->yRadius(), 4.0f);
    EXPECT_EQ(r->corners(), TCorners(TCorner::TopLeft) | TCorner::BottomRight);
    EXPECT_EQ(r->cornerType(), TCornerType::InnerLine);
    EXPECT_EQ(r->sides(), TSides(TSide::Top));
}

TEST_F(ShapeLoading, a_color_line_sets_the_solid_colour_whatever_the_order_of_the_lines)
{
    TRectangle* r = load<TRectangle>(R"(object TRectangle
  Fill.Kind = bkGradient
  Fill.Gradient.Points = <
    item
      Color = xFF505050
      Offset = 0.000000000000000000
    end
    item
      Color = xFF303030
      Offset = 1.000000000000000000
    end>
  Fill.Color = xFF707070
end
)");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->fill().gradient().points[0].color, 0xFF505050U) << "the stop is not overwritten by loading";
    EXPECT_EQ(r->fill().solidColor(), 0xFF707070U);
    EXPECT_EQ(r->fill().color(), 0xFF505050U) << "animations see the first stop";
}

TEST_F(ShapeLoading, shape_defaults_are_those_of_a_plain_light_grey_rectangle)
{
    TRectangle* r = load<TRectangle>("object Rectangle1: TRectangle\nend\n");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->fill(), TBrush(TBrushKind::Solid, 0xFFE0E0E0U));
    EXPECT_EQ(r->stroke(), TBrush(TBrushKind::Solid, 0xFF000000U));
    EXPECT_FLOAT_EQ(r->strokeThickness(), 1.0f);
    EXPECT_EQ(r->strokeCap(), TStrokeCap::Flat);
    EXPECT_EQ(r->strokeJoin(), TStrokeJoin::Miter);
    EXPECT_EQ(r->strokeDash(), TStrokeDash::Solid);
    EXPECT_EQ(r->corners(), kAllCorners);
    EXPECT_EQ(r->sides(), kAllSides);
    EXPECT_FLOAT_EQ(r->xRadius(), 0.0f);
    EXPECT_TRUE(r->hitTest());
}

TEST_F(ShapeLoading, every_kind_of_shape_loads_with_its_own_settings)
{
    // A one-pixel red picture, stored as byte data the way style texts hold pictures.
    QImage dot(1, 1, QImage::Format_ARGB32);
    dot.fill(QColor(255, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(dot.save(&buffer, "PNG"));
    const std::string text = std::string(R"(object TLayout
  Width = 100.000000000000000000
  Height = 100.000000000000000000
  object TRoundRect
    Corners = [crTopLeft]
  end
  object TEllipse
    Fill.Kind = bkNone
  end
  object TCircle
    Stroke.Kind = bkNone
  end
  object TLine
    LineType = ltTop
    Stroke.Gradient.Points = <
      item
        Color = claRed
        Offset = 0
      end>
  end
  object TCalloutRectangle
    CalloutWidth = 20.000000000000000000
    CalloutLength = 8.000000000000000000
    CalloutPosition = cpBottom
    CalloutOffset = 3.000000000000000000
    XRadius = 2.000000000000000000
  end
  object TPath
    Data.Data = 'M 1,0 L 1,1 L 0,0.5 Z'
    WrapMode = pwFit
  end
  object TImage
    WrapMode = iwStretch
    Bitmap.PNG = {)") + png.toHex().toUpper().toStdString() + R"(}
  end
  object TBrushObject
    StyleName = 'foreground'
    Brush.Kind = bkSolid
    Brush.Color = xFFEAEAEA
  end
  object TContent
    StyleName = 'content'
    Align = alContents
  end
  object TText
    StyleName = 'text'
  end
end
)";
    TLayout* root = load<TLayout>(text.c_str());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 10);
    EXPECT_FALSE(root->hitTest()) << "a layout does not take the mouse by default";
    EXPECT_EQ(childAt<TRoundRect>(root, 0)->corners(), TCorners(TCorner::TopLeft));
    EXPECT_EQ(childAt<TEllipse>(root, 1)->fill().kind(), TBrushKind::None);
    EXPECT_EQ(childAt<TCircle>(root, 2)->stroke().kind(), TBrushKind::None);
    auto* line = childAt<TLine>(root, 3);
    EXPECT_EQ(line->lineType(), TLineType::Top);
    EXPECT_EQ(line->stroke().gradient().points, (std::vector<TGradientPoint>{{0xFFFF0000U, 0.0f}}));
    auto* callout = childAt<TCalloutRectangle>(root, 4);
    EXPECT_FLOAT_EQ(callout->calloutWidth(), 20.0f);
    EXPECT_FLOAT_EQ(callout->calloutLength(), 8.0f);
    EXPECT_EQ(callout->calloutPosition(), TCalloutPosition::Bottom);
    EXPECT_FLOAT_EQ(callout->calloutOffset(), 3.0f);
    EXPECT_FLOAT_EQ(callout->xRadius(), 2.0f);
    auto* path = childAt<TPath>(root, 5);
    EXPECT_EQ(path->data().count(), 4U);
    EXPECT_EQ(path->wrapMode(), TPathWrapMode::Fit);
    auto* image = childAt<TImage>(root, 6);
    EXPECT_EQ(image->wrapMode(), TImageWrapMode::Stretch);
    ASSERT_EQ(image->bitmap().size(), QSize(1, 1));
    EXPECT_EQ(image->bitmap().pixel(0, 0), 0xFFFF0000U);
    auto* brush = childAt<TBrushObject>(root, 7);
    EXPECT_EQ(brush->brush(), TBrush(TBrushKind::Solid, 0xFFEAEAEAU));
    EXPECT_EQ(root->findStyleResource(u"foreground"), brush);
    EXPECT_NE(childAt<TContent>(root, 8), nullptr);
    EXPECT_EQ(childAt<TContent>(root, 8)->width(), 100.0f) << "aligned to its parent's contents";
    EXPECT_NE(childAt<TText>(root, 9), nullptr);

    // The picture is drawn stretched over the image's rectangle.
    image->setBounds(0, 0, 4, 4);
    const QImage img = render(*image, 6, 6);
    EXPECT_EQ(pixelAt(img, 3, 3), 0xFFFF0000U);
    EXPECT_EQ(pixelAt(img, 5, 5), White);
}

TEST_F(ShapeLoading, bad_settings_name_their_line)
{
    struct Row {
        const char* name;
        const char* text;
        const char* message;
    };
    const Row rows[] = {
        {"misspelt property", "object TRectangle\n  Width = 10\n  Fil.Color = claRed\nend\n",
         "line 3: unknown property 'Fil.Color' of TRectangle"},
        {"unknown brush kind", "object TRectangle\n  Fill.Kind = bkPlaid\nend\n", "line 2: unknown value 'bkPlaid'"},
        {"unknown corner", "object TRectangle\n  Corners = [crMiddle]\nend\n", "line 2: unknown corner 'crMiddle'"},
        {"unknown side", "object TRectangle\n\n  Sides = [sdTop, sdUp]\nend\n", "line 3: unknown side 'sdUp'"},
        {"unknown font style", "object TText\n  Font.Style = [fsShadow]\nend\n", "line 2: unknown font style 'fsShadow'"},
        {"unknown gradient point setting",
         "object TRectangle\n  Fill.Gradient.Points = <\n    item\n      Colour = claRed\n    end>\nend\n",
         "line 4: unknown property 'Colour' of a gradient point"},
        {"points that are not a collection", "object TRectangle\n  Fill.Gradient.Points = 3\nend\n",
         "line 2: expected a collection of gradient points '3'"},
        {"picture data that is no picture", "object TImage\n  Bitmap.PNG = {0102}\nend\n",
         "line 2: the picture data cannot be read"},
        {"text property of a path", "object TPath\n  Text = 'a'\nend\n", "line 2: unknown property 'Text' of TPath"},
        {"abstract shape", "object TLayout\n  object TShape\n  end\nend\n", "line 2: class 'TShape' cannot be created"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            const ObjectNode node = readObjectText(QString::fromUtf8(row.text));
            LoadContext context;
            context.owner = &m_owner;
            delete Loader::createTree(node, context);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(row.message));
        }
    }
}

} // namespace
} // namespace tk::shapetest
