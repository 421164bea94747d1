#pragma once

// Small offscreen pictures of controls, trees loaded from object text, and a stand-in window
// that records repaint requests, for the shape, text and effect tests.

#include "toolkit/app/Registration.h"
#include "toolkit/visual/Control.h"
#include "toolkit/visual/RepaintSink.h"
#include "toolkit/core/Component.h"
#include "toolkit/graphics/AlphaColor.h"
#include "toolkit/core/Loader.h"
#include "toolkit/core/ObjectText.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace tk::shapetest {

inline constexpr AlphaColor White = 0xFFFFFFFFU;

// Paints a control's tree onto a white picture of the given size; the control's position
// counts, as it would inside a parent at the picture's origin.
inline QImage render(TControl& control, int width, int height, AlphaColor background = White)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(toQColor(background));
    QPainter painter(&image);
    control.paintTree(painter);
    painter.end();
    return image;
}

[[nodiscard]] inline AlphaColor pixelAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y);
}

// True when every channel of the two colours differs by at most `tolerance`.
[[nodiscard]] inline bool near(AlphaColor a, AlphaColor b, int tolerance = 2)
{
    auto close = [tolerance](int p, int q) { return std::abs(p - q) <= tolerance; };
    return close(alpha(a), alpha(b)) && close(red(a), red(b)) && close(green(a), green(b)) && close(blue(a), blue(b));
}

// The smallest rectangle of pixels that differ from the background; empty when none does.
[[nodiscard]] inline QRect paintedBounds(const QImage& image, AlphaColor background = White)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (static_cast<AlphaColor>(image.pixel(x, y)) != background)
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

// Stands in for the window: the parent of the tested controls, recording what they ask to
// have repainted.
class RepaintRecorder : public TTreeObject, public IRepaintSink {
public:
    void invalidateRect(const RectF& rect) override { rects.push_back(rect); }
    void realignChildren() override {}
    std::vector<RectF> rects;
};

// Creates trees from object text; everything created is destroyed with the fixture.
class ShapeFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerToolkitClasses(); }

    template <class T>
    T* load(const char* text)
    {
        const ObjectNode node = readObjectText(QString::fromUtf8(text));
        LoadContext context;
        context.owner = &m_owner;
        TComponent* root = Loader::createTree(node, context);
        T* typed = dynamic_cast<T*>(root);
        EXPECT_NE(typed, nullptr) << "the root is not of the expected class";
        return typed;
    }

    template <class T>
    T* make()
    {
        return new T(&m_owner);
    }

    TComponent m_owner;
};

} // namespace tk::shapetest
