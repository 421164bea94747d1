#pragma once

// A 3D view built from object text with the window's stored scene settings, the controls the
// tests put on the layer's surface, and measures of the rendered picture.

#include "toolkit/app/Registration.h"
#include "toolkit/visual/Control.h"
#include "toolkit/visual/RepaintSink.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/core/Loader.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/scene3d/Grid3D.h"
#include "toolkit/scene3d/Layer3D.h"
#include "toolkit/scene3d/Viewport3D.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>

namespace tk::test {

inline constexpr AlphaColor Background = 0xFF696969U;
inline constexpr AlphaColor Bright = 0xFF00FF00U;
inline constexpr AlphaColor Marker = 0xFFFF0000U;

// A plain control that fills its rectangle with one colour and counts how often it painted.
class SolidTestControl : public TControl {
public:
    explicit SolidTestControl(TComponent* owner = nullptr) : TControl(owner) { }
    [[nodiscard]] QString className() const override { return QStringLiteral("TSolidTestControl"); }

    [[nodiscard]] AlphaColor color() const { return m_color; }
    void setColor(AlphaColor color)
    {
        m_color = color;
        repaint();
    }
    [[nodiscard]] int paints() const { return m_paints; }

protected:
    void paint(QPainter& painter) override
    {
        ++m_paints;
        painter.fillRect(localRect().toQRectF(), toQColor(m_color));
    }

private:
    AlphaColor m_color = Bright;
    int m_paints = 0;
};

inline void registerSceneTestClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerToolkitClasses();
        ClassBuilder<SolidTestControl>("TSolidTestControl", u"TControl")
            .colorProp("Color", &SolidTestControl::color, &SolidTestControl::setColor);
    });
}

// Stands in for the window: records which rectangles the view asked to have repainted.
class RecordingSink : public TTreeObject, public IRepaintSink {
public:
    void invalidateRect(const RectF& rect) override { rects.push_back(rect); }
    void realignChildren() override { }
    std::vector<RectF> rects;
};

// What goes on the layer and beside it in a test scene.
struct SceneOptions {
    bool grid = true;
    // A child that covers the whole surface in the bright colour.
    bool brightSurface = false;
    // A marker square in the surface's top-left part (over the bright child).
    bool marker = false;
    // The window's track shape stand-in: centre-aligned, 821 x 731.
    bool centredChild = false;
    // A small 2D control over the view, like the window's status texts.
    bool overlay = false;
};

inline QString sceneText(const SceneOptions& o)
{
    QString t = QStringLiteral(R"(object Viewport3D1: TViewport3D
  Width = 888
  Height = 616
  Color = claDimgray
  Multisample = ms4Samples
  Camera = ''
  UsingDesignCamera = True
  object Layer3D1: TLayer3D
    Height = 15.610450744628910000
    Position.X = 2.438268661499023000
    Position.Y = -0.268408775329589800
    Position.Z = 0.000002077440340936
    RotationAngle.X = -20.000000000000000000
    Quaternion = '(-0.173648178577423,0,0,0.984807789325714)'
    Width = 17.964286804199220000
    Margins.Rect = '(10,10,10,10)'
    Fill.Kind = bkSolid
    Fill.Color = claDimgray
    StyleLookup = 'backgroundstyle'
    Projection = pjCamera
)");
    if (o.brightSurface)
        t += QStringLiteral("    object Bright1: TSolidTestControl\n      Align = alContents\n    end\n");
    if (o.marker)
        t += QStringLiteral("    object Marker1: TSolidTestControl\n      Position.Point = '(20,20)'\n      Width = 150\n      Height = 150\n      Color = claRed\n    end\n");
    if (o.centredChild)
        t += QStringLiteral("    object Path1: TSolidTestControl\n      Align = alCenter\n      Width = 821\n      Height = 731\n    end\n");
    if (o.grid)
        t += QStringLiteral(R"(    object Grid3D1: TGrid3D
      Height = 150
      Width = 150
      Depth = 0.01
      Quaternion = '(0,0,0,1)'
      Marks = 1
      Frequency = 1
      LineColor = x50505050
    end
)");
    t += QStringLiteral("  end\n");
    if (o.overlay)
        t += QStringLiteral("  object Overlay1: TSolidTestControl\n    Position.Point = '(300,590)'\n    Width = 60\n    Height = 20\n  end\n");
    t += QStringLiteral("end\n");
    return t;
}

// A 3D view loaded from text, owned by the scene; optionally shown in a recording window.
class Scene {
public:
    explicit Scene(const SceneOptions& options = {}, bool inSink = false)
    {
        registerSceneTestClasses();
        const ObjectNode node = readObjectText(sceneText(options));
        TComponent* root = Loader::createTree(node, LoadContext{{}, &m_owner});
        view = dynamic_cast<TViewport3D*>(root);
        layer = dynamic_cast<TLayer3D*>(view->findComponent(u"Layer3D1"));
        grid = dynamic_cast<TGrid3D*>(view->findComponent(u"Grid3D1"));
        bright = dynamic_cast<SolidTestControl*>(view->findComponent(u"Bright1"));
        marker = dynamic_cast<SolidTestControl*>(view->findComponent(u"Marker1"));
        centred = dynamic_cast<SolidTestControl*>(view->findComponent(u"Path1"));
        overlay = dynamic_cast<SolidTestControl*>(view->findComponent(u"Overlay1"));
        if (inSink)
            view->setParent(&sink);
    }
    ~Scene()
    {
        // The view goes before the recording window that shows it.
        delete view;
    }

    // The view as the window would show it, painted through the control tree, on a screen of
    // `ratio` device pixels per logical pixel.
    [[nodiscard]] QImage render(qreal ratio = 1.0)
    {
        QImage image(qRound(view->width() * ratio), qRound(view->height() * ratio), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        QPainter painter(&image);
        view->paintTree(painter);
        painter.end();
        return image;
    }

    // Writes a float property by its dotted name, the way animations and handlers reach it.
    void write(TComponent& object, QStringView property, float value)
    {
        const PropertyAccess* access = object.classInfo()->findProperty(property);
        ASSERT_TRUE(access && access->setFloat) << property.toString().toStdString();
        access->setFloat(object, value);
    }
    [[nodiscard]] float read(const TComponent& object, QStringView property)
    {
        const PropertyAccess* access = object.classInfo()->findProperty(property);
        EXPECT_TRUE(access && access->getFloat) << property.toString().toStdString();
        return access && access->getFloat ? access->getFloat(object) : 0.0f;
    }

    RecordingSink sink;
    TViewport3D* view = nullptr;
    TLayer3D* layer = nullptr;
    TGrid3D* grid = nullptr;
    SolidTestControl* bright = nullptr;
    SolidTestControl* marker = nullptr;
    SolidTestControl* centred = nullptr;
    SolidTestControl* overlay = nullptr;

private:
    TComponent m_owner;
};

// The smallest rectangle around the pixels a test asks for; nothing when there are none.
template <class Pred>
std::optional<QRect> boundingBox(const QImage& image, Pred pred)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (pred(row[x])) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return std::nullopt;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Mostly the bright colour: more than half its green and little red or blue.
inline bool isBright(QRgb p)
{
    return qGreen(p) > 128 && qRed(p) < 64 && qBlue(p) < 64;
}

inline bool isMarker(QRgb p)
{
    return qRed(p) > 128 && qGreen(p) < 64 && qBlue(p) < 64;
}

// How many pixels of a row are bright, from the first to the last.
inline int brightExtent(const QImage& image, int y)
{
    int first = -1, last = -1;
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
        if (isBright(row[x])) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

} // namespace tk::test
