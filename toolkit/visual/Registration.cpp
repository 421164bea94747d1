#include "toolkit/visual/Registration.h"

#include "toolkit/visual/Content.h"
#include "toolkit/visual/Layout.h"
#include "toolkit/core/Registration.h"
#include "toolkit/visual/Control.h"
#include "toolkit/core/ClassBuilder.h"

#include <mutex>

namespace tk {

namespace {

RectMargins toMargins(const ObjectValue& v)
{
    const std::vector<float> n = value::toTuple(v, 4);
    return {n[0], n[1], n[2], n[3]};
}

// Padding.Left, Margins.Top and the like, each setting one side.
template <class Get, class Set>
void marginSides(ClassBuilder<TControl>& b, const QString& prefix, Get get, Set set)
{
    b.custom(prefix + ".Rect", [get, set](TControl& c, const ObjectValue& v, const LoadContext&) { (c.*set)(toMargins(v)); });
    const std::pair<const char*, float RectMargins::*> sides[] = {
        {"Left", &RectMargins::left}, {"Top", &RectMargins::top}, {"Right", &RectMargins::right}, {"Bottom", &RectMargins::bottom}};
    for (const auto& [side, member] : sides) {
        // Each side is a float path too, so rectangle animations can move it.
        b.floatPath(
            prefix + QLatin1Char('.') + QLatin1String(side),
            [get, member = member](const TControl& c) { return (c.*get)().*member; },
            [get, set, member = member](TControl& c, float f) {
                RectMargins m = (c.*get)();
                m.*member = f;
                (c.*set)(m);
            });
    }
}

} // namespace

void TControl::registerClass()
{
    ClassBuilder<TControl> b("TControl", u"TTreeObject");
    b.floatPath("Position.X", [](const TControl& c) { return c.x(); }, [](TControl& c, float f) { c.setX(f); })
        .floatPath("Position.Y", [](const TControl& c) { return c.y(); }, [](TControl& c, float f) { c.setY(f); })
        .custom("Position.Point",
                [](TControl& c, const ObjectValue& v, const LoadContext&) {
                    const auto n = value::toTuple(v, 2);
                    c.setPosition({n[0], n[1]});
                })
        .floatProp("Width", &TControl::width, &TControl::setWidth)
        .floatProp("Height", &TControl::height, &TControl::setHeight)
        .floatPath("Size.Width", [](const TControl& c) { return c.width(); }, [](TControl& c, float f) { c.setWidth(f); })
        .floatPath("Size.Height", [](const TControl& c) { return c.height(); }, [](TControl& c, float f) { c.setHeight(f); })
        .enumProp<TAlignLayout>("Align", &TControl::align, &TControl::setAlign,
                                {{"alNone", TAlignLayout::None},
                                 {"alTop", TAlignLayout::Top},
                                 {"alLeft", TAlignLayout::Left},
                                 {"alRight", TAlignLayout::Right},
                                 {"alBottom", TAlignLayout::Bottom},
                                 {"alMostTop", TAlignLayout::MostTop},
                                 {"alMostBottom", TAlignLayout::MostBottom},
                                 {"alMostLeft", TAlignLayout::MostLeft},
                                 {"alMostRight", TAlignLayout::MostRight},
                                 {"alClient", TAlignLayout::Client},
                                 {"alContents", TAlignLayout::Contents},
                                 {"alCenter", TAlignLayout::Center},
                                 {"alVertCenter", TAlignLayout::VertCenter},
                                 {"alHorzCenter", TAlignLayout::HorzCenter},
                                 {"alHorizontal", TAlignLayout::Horizontal},
                                 {"alVertical", TAlignLayout::Vertical},
                                 {"alScale", TAlignLayout::Scale},
                                 {"alFit", TAlignLayout::Fit},
                                 {"alFitLeft", TAlignLayout::FitLeft},
                                 {"alFitRight", TAlignLayout::FitRight}})
        .floatProp("Opacity", &TControl::opacity, &TControl::setOpacity)
        .boolProp("Visible", &TControl::isVisible, &TControl::setVisible)
        .boolProp("Enabled", &TControl::isEnabled, &TControl::setEnabled)
        .boolProp("HitTest", &TControl::hitTest, &TControl::setHitTest)
        .boolProp("ClipChildren", &TControl::clipChildren, &TControl::setClipChildren)
        .boolProp("CanFocus", &TControl::canFocus, &TControl::setCanFocus)
        .boolProp("DesignVisible", &TControl::designVisible, &TControl::setDesignVisible)
        .boolProp("Locked", &TControl::isLocked, &TControl::setLocked)
        .intProp("TabOrder", &TControl::tabOrder, &TControl::setTabOrder)
        .floatPath("Scale.X", [](const TControl& c) { return c.scaleX(); }, [](TControl& c, float f) { c.setScaleX(f); })
        .floatPath("Scale.Y", [](const TControl& c) { return c.scaleY(); }, [](TControl& c, float f) { c.setScaleY(f); })
        .custom("Scale.Point",
                [](TControl& c, const ObjectValue& v, const LoadContext&) {
                    const auto n = value::toTuple(v, 2);
                    c.setScaleX(n[0]);
                    c.setScaleY(n[1]);
                })
        .enumProp<Qt::CursorShape>("Cursor", &TControl::cursor, &TControl::setCursor,
                                   {{"crDefault", Qt::ArrowCursor},
                                    {"crArrow", Qt::ArrowCursor},
                                    {"crHandPoint", Qt::PointingHandCursor},
                                    {"crIBeam", Qt::IBeamCursor},
                                    {"crCross", Qt::CrossCursor},
                                    {"crSizeNWSE", Qt::SizeFDiagCursor},
                                    {"crSizeNESW", Qt::SizeBDiagCursor},
                                    {"crSizeWE", Qt::SizeHorCursor},
                                    {"crSizeNS", Qt::SizeVerCursor},
                                    {"crHourGlass", Qt::WaitCursor}})
        .eventProp("OnClick", &TControl::setOnClick)
        .stateProp("IsMouseOver", &TControl::isMouseOver)
        .stateProp("IsPressed", &TControl::isPressed)
        .stateProp("IsFocused", &TControl::isFocused)
        .stateProp("IsVisible", &TControl::isVisibleState)
        .ignored("Hint")
        .ignored("ShowHint")
        .ignored("DragMode")
        .ignored("RotationAngle")
        .ignored("RotationCenter.X")
        .ignored("RotationCenter.Y")
        .ignored("RotationCenter.Point");
    marginSides(b, QStringLiteral("Padding"), &TControl::padding, &TControl::setPadding);
    marginSides(b, QStringLiteral("Margins"), &TControl::margins, &TControl::setMargins);
}

void registerVisualClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerCoreClasses();
        TControl::registerClass();
        TLayout::registerClass();
        TContent::registerClass();
    });
}

} // namespace tk
