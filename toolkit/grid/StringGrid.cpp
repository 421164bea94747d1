/*
 * Holds the grid's columns, its text cells, the selection and the scroll offsets, and keeps them
 * consistent as they change. The cells sit in a hash keyed by column and row, so removing a column
 * or lowering the row count also has to rewrite or prune that hash. Changes to size or content end
 * the same way: the offsets are clamped again, then the scroll bars, the selection and focus marks
 * and the painting follow. An open edit is committed when the focus moves away from its cell, and
 * dropped when its row goes or a column is removed.
 */
#include "toolkit/grid/StringGrid.h"

#include "toolkit/controls/ScrollBar.h"
#include "toolkit/grid/GridLink.h"
#include "toolkit/grid/StringColumn.h"
#include "toolkit/rtl/Exception.h"
#include "toolkit/core/ClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace tk {

TStringGrid::TStringGrid(TComponent* owner)
    : TStyledControl(owner)
{
    setCanFocus(true);
    setStyleLookup(QStringLiteral("gridstyle"));
}

TStringGrid::~TStringGrid()
{
    // The link is told while the columns and cells are still in place. The pointer is cleared
    // first, so a detachLink() made from inside gridDestroyed() finds nothing left to detach.
    if (m_link) {
        IGridLink* link = m_link;
        m_link = nullptr;
        link->gridDestroyed(*this);
    }
    // The list is copied and emptied, and each column loses its grid before it is deleted. A dying
    // column therefore has no grid to call forgetColumn() on, and the loop never runs over a
    // vector that changes under it.
    const std::vector<TStringColumn*> columns = m_columns;
    m_columns.clear();
    for (TStringColumn* c : columns) {
        c->setGrid(nullptr);
        delete c;
    }
}

void TStringGrid::addLoadedChild(TComponent* child)
{
    // Columns read from a definition go into the column list, in the order they are read, instead
    // of becoming ordinary children.
    if (auto* column = dynamic_cast<TStringColumn*>(child))
        addColumn(column);
    else
        TStyledControl::addLoadedChild(child);
}

TStringColumn* TStringGrid::column(int index) const
{
    Q_ASSERT_X(index >= 0 && index < columnCount(), "TStringGrid::column", "ask columnCount() before taking a column");
    if (index < 0 || index >= columnCount())
        return nullptr;
    return m_columns[static_cast<std::size_t>(index)];
}

void TStringGrid::addColumn(TStringColumn* column)
{
    Q_ASSERT_X(column && !column->grid(), "TStringGrid::addColumn", "a column belongs to one grid at a time");
    m_columns.push_back(column);
    column->setGrid(this);
    columnChanged();
}

void TStringGrid::removeAllColumns()
{
    cancelEdit();
    const std::vector<TStringColumn*> columns = m_columns;
    m_columns.clear();
    m_cells.clear();
    for (TStringColumn* c : columns) {
        c->setGrid(nullptr);
        delete c;
    }
    m_focusedColumn = 0;
    columnChanged();
}

void TStringGrid::forgetColumn(TStringColumn* column)
{
    const auto it = std::find(m_columns.begin(), m_columns.end(), column);
    if (it == m_columns.end())
        return;
    // An open edit remembers its column by index, which would name a different column after the
    // shift below.
    cancelEdit();
    // The cells of later columns move one place to the left with their columns.
    const int removed = static_cast<int>(it - m_columns.begin());
    m_columns.erase(it);
    QHash<quint64, QString> kept;
    // The column is in the upper 32 bits of a key and the row in the lower 32. With column 1
    // removed, the text of column 2, row 5 is stored again under column 1, row 5, while column 0
    // keeps its keys and column 1's own cells are left out.
    for (auto c = m_cells.cbegin(); c != m_cells.cend(); ++c) {
        const int col = static_cast<int>(c.key() >> 32);
        const int row = static_cast<int>(c.key() & 0xffffffffu);
        if (col < removed)
            kept.insert(c.key(), c.value());
        else if (col > removed)
            kept.insert(cellKey(col - 1, row), c.value());
    }
    m_cells = std::move(kept);
    columnChanged();
}

void TStringGrid::columnChanged()
{
    // The focused index has to be valid before placeStyleMarks() uses it. Setting the scroll
    // offset to itself clamps it to the new total width, but returns early when nothing changes,
    // so the bars and marks are still updated explicitly.
    if (m_focusedColumn >= columnCount())
        m_focusedColumn = std::max(0, columnCount() - 1);
    setScrollX(m_scrollX);
    updateScrollBars();
    placeStyleMarks();
    repaint();
}

void TStringGrid::setRowCount(int count)
{
    count = std::max(0, count);
    if (count == m_rowCount)
        return;
    if (m_editing && m_editRow >= count)
        cancelEdit();
    if (count < m_rowCount) {
        if (count == 0) {
            m_cells.clear();
        } else {
            for (auto it = m_cells.begin(); it != m_cells.end();) {
                if (static_cast<int>(it.key() & 0xffffffffu) >= count)
                    it = m_cells.erase(it);
                else
                    ++it;
            }
        }
    }
    m_rowCount = count;
    // A selection on a row that is gone is cleared, not moved to the last row, and the OnSelectRow
    // handler is not called for it.
    if (m_selectedRow >= m_rowCount)
        m_selectedRow = -1;
    setScrollY(m_scrollY);
    updateScrollBars();
    placeStyleMarks();
    repaint();
}

void TStringGrid::setRowHeight(float height)
{
    m_rowHeight = std::max(1.0f, height);
    setScrollY(m_scrollY);
    updateScrollBars();
    placeStyleMarks();
    repaint();
}

QString TStringGrid::cell(int col, int row) const
{
    if (col < 0 || row < 0)
        return QString();
    return m_cells.value(cellKey(col, row));
}

void TStringGrid::setCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= m_rowCount)
        return;
    // Empty cells are not kept, so a grid of a million empty rows holds nothing.
    if (text.isEmpty())
        m_cells.remove(cellKey(col, row));
    else
        m_cells.insert(cellKey(col, row), text);
    repaint();
}

void TStringGrid::setSelectedRow(int row)
{
    if (m_rowCount == 0)
        row = -1;
    else
        row = std::clamp(row, -1, m_rowCount - 1);
    // The edit is committed before the selection moves, while its row is still the selected one.
    if (m_editing && row != m_editRow)
        commitEdit();
    const bool changed = row != m_selectedRow;
    m_selectedRow = row;
    if (row >= 0)
        scrollRowIntoView(row);
    placeStyleMarks();
    repaint();
    // The handler runs last, when the scroll offset and marks already match the new row. Pressing
    // Down on row 9 of 10 asks for row 10, is clamped back to 9 and reports nothing; clearing the
    // selection with -1 is not reported either.
    if (changed && row >= 0 && m_onSelectRow)
        m_onSelectRow(row);
}

void TStringGrid::setFocusedColumn(int col)
{
    if (columnCount() == 0)
        return;
    col = std::clamp(col, 0, columnCount() - 1);
    if (m_editing && col != m_editCol)
        commitEdit();
    m_focusedColumn = col;
    // Bring the focused column into view horizontally.
    const float left = columnLeft(col);
    const float right = left + m_columns[static_cast<std::size_t>(col)]->width();
    const float viewWidth = contentRect().width();
    // Scrolls only as far as needed. A column from 150 to 214 in a view 200 wide, with no offset
    // yet, moves the offset to 14.
    if (left < m_scrollX)
        setScrollX(left);
    else if (right > m_scrollX + viewWidth)
        setScrollX(right - viewWidth);
    placeStyleMarks();
    repaint();
}

void TStringGrid::setShowHeader(bool show)
{
    m_showHeader = show;
    if (m_headerPart)
        m_headerPart->setVisible(show);
    updateScrollBars();
    placeStyleMarks();
    repaint();
}

float TStringGrid::totalColumnsWidth() const
{
    float total = 0;
    for (const TStringColumn* c : m_columns) {
        if (c->isVisible())
            total += c->width();
    }
    return total;
}

float TStringGrid::columnLeft(int col) const
{
    float left = 0;
    for (int i = 0; i < col && i < columnCount(); ++i) {
        if (m_columns[static_cast<std::size_t>(i)]->isVisible())
            left += m_columns[static_cast<std::size_t>(i)]->width();
    }
    return left;
}

float TStringGrid::contentHeight() const
{
    return static_cast<float>(m_rowCount) * m_rowHeight;
}

void TStringGrid::setScrollY(float y)
{
    // The offset stops where the last row meets the bottom of the view: 100 rows of 21 in a view
    // of 400 allow at most 2100 - 400 = 1700. When all rows fit, the only offset is 0.
    const float maxY = std::max(0.0f, contentHeight() - contentRect().height());
    y = std::clamp(y, 0.0f, maxY);
    if (y == m_scrollY)
        return;
    m_scrollY = y;
    updateScrollBars();
    placeStyleMarks();
    repaint();
}

void TStringGrid::setScrollX(float x)
{
    const float maxX = std::max(0.0f, totalColumnsWidth() - contentRect().width());
    x = std::clamp(x, 0.0f, maxX);
    if (x == m_scrollX)
        return;
    m_scrollX = x;
    updateScrollBars();
    placeStyleMarks();
    repaint();
}

int TStringGrid::topRow() const
{
    return static_cast<int>(std::floor(m_scrollY / m_rowHeight));
}

int TStringGrid::visibleRowCount() const
{
    // At least 1, so that the page keys still move the selection in a view lower than one row.
    return std::max(1, static_cast<int>(std::floor(contentRect().height() / m_rowHeight)));
}

void TStringGrid::scrollRowIntoView(int row)
{
    const float top = static_cast<float>(row) * m_rowHeight;
    const float bottom = top + m_rowHeight;
    const float viewHeight = contentRect().height();
    if (top < m_scrollY)
        setScrollY(top);
    else if (bottom > m_scrollY + viewHeight)
        setScrollY(bottom - viewHeight);
}

// A point beside the last visible column but level with a row still returns true, with col set to
// -1, so a click there can select the row without moving the focused column. Hidden columns take
// up no width and are never returned.
bool TStringGrid::cellAt(PointF local, int& col, int& row) const
{
    const RectF content = contentRect();
    if (!content.contains(local) || local.x >= content.right || local.y >= content.bottom)
        return false;
    const float y = local.y - content.top + m_scrollY;
    row = static_cast<int>(std::floor(y / m_rowHeight));
    if (row < 0 || row >= m_rowCount)
        return false;
    const float x = local.x - content.left + m_scrollX;
    col = -1;
    float left = 0;
    for (int i = 0; i < columnCount(); ++i) {
        const TStringColumn* c = m_columns[static_cast<std::size_t>(i)];
        if (!c->isVisible())
            continue;
        if (x >= left && x < left + c->width()) {
            col = i;
            break;
        }
        left += c->width();
    }
    return true;
}

void TStringGrid::attachLink(IGridLink* link)
{
    if (m_link == link)
        return;
    // Attaching the same link twice does nothing. A different one throws before m_link is touched,
    // so the first link stays attached.
    if (m_link)
        throw EObserverException(QStringLiteral("Cannot have multiple single cast observers added to the observers collection"));
    m_link = link;
}

void TStringGrid::detachLink(IGridLink* link)
{
    if (m_link == link)
        m_link = nullptr;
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

} // namespace tk
