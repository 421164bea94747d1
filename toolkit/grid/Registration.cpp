#include "toolkit/grid/Registration.h"

#include "toolkit/controls/Registration.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/grid/StringColumn.h"
#include "toolkit/grid/StringGrid.h"

#include <mutex>

namespace tk {

void TStringColumn::registerClass()
{
    ClassBuilder<TStringColumn>("TStringColumn", u"TComponent")
        .stringProp("Header", &TStringColumn::header, &TStringColumn::setHeader)
        .floatProp("Width", &TStringColumn::width, &TStringColumn::setWidth)
        .boolProp("Visible", &TStringColumn::isVisible, &TStringColumn::setVisible)
        .floatProp("Height", &TStringColumn::height, &TStringColumn::setHeight)
        .boolProp("HitTest", &TStringColumn::hitTest, &TStringColumn::setHitTest)
        .ignored("TabOrder")
        .ignored("ReadOnly");
}

void TStringGrid::registerClass()
{
    ClassBuilder<TStringGrid>("TStringGrid", u"TStyledControl")
        .intProp("RowCount", &TStringGrid::rowCount, &TStringGrid::setRowCount)
        .floatProp("RowHeight", &TStringGrid::rowHeight, &TStringGrid::setRowHeight)
        .boolProp("ReadOnly", &TStringGrid::isReadOnly, &TStringGrid::setReadOnly)
        .boolProp("ShowHeader", &TStringGrid::showHeader, &TStringGrid::setShowHeader)
        .custom("Options", [](TStringGrid& g, const ObjectValue& v, const LoadContext&) { g.setOptions(value::toSet(v)); })
        .ignored("AlternatingRowBackground")
        .ignored("ShowSelectedCell")
        .ignored("ShowVertLines")
        .ignored("ShowHorzLines");
}

void registerGridClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerControlClasses();
        TStringColumn::registerClass();
        TStringGrid::registerClass();
    });
}

} // namespace tk
