/*
 * Keeps a grid column's header, width and visibility and passes changes on to its grid. The
 * setters store the value before they notify, even when it is the same as before. A column without
 * a grid just keeps its values.
 */
#include "toolkit/grid/StringColumn.h"

#include "toolkit/grid/StringGrid.h"
#include "toolkit/core/ClassBuilder.h"

namespace tk {

TStringColumn::TStringColumn(TComponent* owner)
    : TComponent(owner)
{
}

TStringColumn::~TStringColumn()
{
    if (m_grid)
        m_grid->forgetColumn(this);
}

void TStringColumn::setHeader(const QString& header)
{
    m_header = header;
    changed();
}

void TStringColumn::setWidth(float width)
{
    // A negative width is stored as 0, so -5 becomes 0.
    m_width = width < 0 ? 0 : width;
    changed();
}

void TStringColumn::setVisible(bool visible)
{
    m_visible = visible;
    changed();
}

void TStringColumn::changed()
{
    // The value is already stored here, so the grid can read it back at once.
    if (m_grid)
        m_grid->columnChanged();
}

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

} // namespace tk
