/*
 * Copies the first records of a table into a string grid and moves the table to the record of the
 * selected row. Names of the scope and the grid are looked up through the owner when first needed.
 * loaded() checks them, sets up the columns and starts observing the table; from then on
 * dataSetChanged() chooses between activate(), fill() and deactivate(). m_active guards this
 * cycle, and m_columnFields ties grid columns to field indexes while it lasts. Both destroyed
 * callbacks drop pointer and name, so the lost object is not looked up again.
 */
#include "toolkit/data/BindDBGridLink.h"

#include "toolkit/data/BindScopeDB.h"
#include "toolkit/data/BindingsList.h"
#include "toolkit/data/ClientDataSet.h"
#include "toolkit/data/Field.h"
#include "toolkit/grid/StringColumn.h"
#include "toolkit/grid/StringGrid.h"
#include "toolkit/rtl/Exception.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/core/ObjectNode.h"

#include <algorithm>

namespace tk {

namespace {

// The items of a grid link's Columns = < item ... end > list.
std::vector<GridLinkColumn> toLinkColumns(const ObjectValue& v)
{
    if (v.kind != ObjectValue::Kind::Collection)
        value::fail(v, QStringLiteral("a collection of columns is expected"));
    std::vector<GridLinkColumn> columns;
    for (const std::vector<ObjectProperty>& item : v.collection) {
        // Properties the item leaves out keep the defaults of GridLinkColumn.
        GridLinkColumn column;
        for (const ObjectProperty& p : item) {
            if (p.name.compare(u"MemberName", Qt::CaseInsensitive) == 0)
                column.memberName = value::toString(p.value);
            else if (p.name.compare(u"Header", Qt::CaseInsensitive) == 0)
                column.header = value::toString(p.value);
            else if (p.name.compare(u"Width", Qt::CaseInsensitive) == 0)
                column.width = value::toFloat(p.value);
            else if (p.name.compare(u"Visible", Qt::CaseInsensitive) == 0)
                column.visible = value::toBool(p.value);
            else
                value::fail(p.value, QStringLiteral("unknown property '%1' of a grid link column").arg(p.name));
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

} // namespace

TBindDBGridLink::TBindDBGridLink(TComponent* owner)
    : TComponent(owner)
{
}

TBindDBGridLink::~TBindDBGridLink()
{
    // m_grid is read directly, since gridControl() could start a lookup through the owner during
    // destruction. The row handler captures this and must go before the link does.
    if (m_active && m_grid) {
        m_grid->setOnSelectRow({});
        m_grid->detachLink(this);
    }
    observe(nullptr);
    if (m_list)
        m_list->removeLink(this);
}

TBindScopeDB* TBindDBGridLink::dataSource() const
{
    // A lookup that finds nothing, or an object of another type, leaves m_scope null and is tried
    // again on the next call.
    if (!m_scope && !m_dataSourceName.isEmpty() && owner())
        m_scope = dynamic_cast<TBindScopeDB*>(owner()->findComponent(m_dataSourceName));
    return m_scope;
}

void TBindDBGridLink::setDataSource(TBindScopeDB* scope)
{
    deactivate();
    m_scope = scope;
    m_dataSourceName = scope ? scope->name() : QString();
    // While loading, the observation is left to loaded(), which starts it once the names have been
    // checked.
    if (!isLoading())
        observe(dataSet());
}

TStringGrid* TBindDBGridLink::gridControl() const
{
    if (!m_grid && !m_gridName.isEmpty() && owner())
        m_grid = dynamic_cast<TStringGrid*>(owner()->findComponent(m_gridName));
    return m_grid;
}

void TBindDBGridLink::setGridControl(TStringGrid* grid)
{
    // deactivate() finds the grid through gridControl(), so it has to run before the pointer
    // changes; otherwise the old grid would keep its link and handler.
    deactivate();
    m_grid = grid;
    m_gridName = grid ? grid->name() : QString();
}

TClientDataSet* TBindDBGridLink::dataSet() const
{
    TBindScopeDB* scope = dataSource();
    return scope ? scope->dataSet() : nullptr;
}

void TBindDBGridLink::observe(TClientDataSet* dataSet)
{
    // The early return keeps the link from being added twice to the same table.
    if (dataSet == m_observed)
        return;
    if (m_observed)
        m_observed->removeObserver(this);
    m_observed = dataSet;
    if (m_observed)
        m_observed->addObserver(this);
}

void TBindDBGridLink::loaded()
{
    // An empty name is accepted and leaves that side unset; a name that leads to nothing or to the
    // wrong type stops the load.
    if (!m_dataSourceName.isEmpty() && !dataSource())
        throw EReadError(QStringLiteral("%1: the data source '%2' is not a binding scope of the window").arg(name(), m_dataSourceName));
    if (!m_gridName.isEmpty() && !gridControl())
        throw EReadError(QStringLiteral("%1: the grid '%2' is not a string grid of the window").arg(name(), m_gridName));
    replaceLoadedColumns();
    observe(dataSet());
}

void TBindDBGridLink::replaceLoadedColumns()
{
    // The columns stored with the grid are design-time stand-ins: every link replaces them
    // when the window has been created, the ones with a column list by their own columns.
    TStringGrid* grid = gridControl();
    if (!grid)
        return;
    grid->removeAllColumns();
    TClientDataSet* ds = dataSet();
    for (const GridLinkColumn& entry : m_columns) {
        // Without a table, or for an unknown member name, field is null and the column is still
        // added; only a known hidden field drops it. Mapping columns to fields is left to
        // buildColumns().
        const TField* field = ds ? ds->findField(entry.memberName) : nullptr;
        if (field && !field->isVisible())
            continue;
        auto* column = new TStringColumn();
        column->setHeader(entry.header);
        column->setWidth(entry.width);
        column->setVisible(entry.visible);
        grid->addColumn(column);
    }
}

void TBindDBGridLink::activate()
{
    if (m_active)
        return;
    TClientDataSet* ds = dataSet();
    TStringGrid* grid = gridControl();
    if (!ds || !ds->isOpen() || !grid)
        return;
    // Taking the grid's link place comes first, so a refused link leaves the grid untouched.
    grid->attachLink(this);
    m_active = true;
    m_activeOpenCount = ds->openCount();
    // Grid rows count from 0 and records from 1, so row 4 moves the table to record 5. The table
    // is looked up at each call, so the handler holds no pointer to it.
    grid->setOnSelectRow([this](int row) {
        if (TClientDataSet* d = dataSet())
            d->setRecNo(row + 1);
    });
    buildColumns();
    fill();
}

void TBindDBGridLink::deactivate()
{
    if (!m_active)
        return;
    // Cleared first, so a call that comes back here during the steps below returns at once.
    m_active = false;
    m_columnFields.clear();
    if (TStringGrid* grid = gridControl()) {
        // The handler goes before the rows, so emptying the grid cannot move the table's record.
        grid->setOnSelectRow({});
        grid->setRowCount(0);
        grid->removeAllColumns();
        grid->detachLink(this);
    }
}

void TBindDBGridLink::buildColumns()
{
    TStringGrid* grid = gridControl();
    TClientDataSet* ds = dataSet();
    grid->removeAllColumns();
    m_columnFields.clear();
    const auto add = [&](const QString& header, float width, bool visible, int fieldIndex) {
        auto* column = new TStringColumn();
        column->setHeader(header);
        column->setWidth(width);
        column->setVisible(visible);
        grid->addColumn(column);
        // Pushed for every column added, so position c in m_columnFields belongs to grid column c.
        // With entries A (hidden field) and B, the field index of B lands at 0.
        m_columnFields.push_back(fieldIndex);
    };
    if (!m_columns.empty()) {
        for (const GridLinkColumn& entry : m_columns) {
            const TField* field = ds->findField(entry.memberName);
            if (field && !field->isVisible())
                continue;
            add(entry.header, entry.width, entry.visible, field ? field->index() : -1);
        }
        return;
    }
    for (const TField* field : ds->fields()) {
        if (field->isVisible())
            add(field->displayName(), 64.0f, true, field->index());
    }
}

void TBindDBGridLink::fill()
{
    TStringGrid* grid = gridControl();
    TClientDataSet* ds = dataSet();
    // Moving to the first record also settles an append a failed load left unfinished.
    ds->first();
    // With the default count of -1, 500 records give 200 rows and 30 records give 30.
    const int rows = std::min(ds->recordCount(), effectiveBufferCount());
    grid->setRowCount(0);
    grid->setRowCount(rows);
    // The smaller count keeps c inside both the grid's columns and m_columnFields.
    const int cols = std::min<int>(grid->columnCount(), static_cast<int>(m_columnFields.size()));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int field = m_columnFields[static_cast<std::size_t>(c)];
            if (field >= 0)
                grid->setCell(c, r, ds->value(r, field));
        }
    }
    if (rows > 0) {
        // A fill that has rows ends with record 1 current and row 0 selected, so table and grid
        // agree.
        ds->setRecNo(1);
        grid->setSelectedRow(0);
    }
}

void TBindDBGridLink::dataSetChanged(TClientDataSet& ds)
{
    if (!ds.isOpen()) {
        deactivate();
        return;
    }
    // Closed and opened again while the controls were held back: start over.
    if (m_active && m_activeOpenCount != ds.openCount())
        deactivate();
    // Without AutoActivate the link stays idle here until activate() is called.
    if (!m_active) {
        if (m_autoActivate)
            activate();
        return;
    }
    fill();
}

void TBindDBGridLink::dataSetDestroyed(TClientDataSet& ds)
{
    // Forgotten first, so that a later observe() does not call removeObserver on a destroyed
    // table.
    if (m_observed == &ds)
        m_observed = nullptr;
    deactivate();
    // The scope may still name the table; never reach it again.
    m_scope = nullptr;
    m_dataSourceName.clear();
}

void TBindDBGridLink::gridDestroyed(TStringGrid& grid)
{
    if (m_grid == &grid) {
        m_grid = nullptr;
        m_gridName.clear();
    }
    // The state is reset by hand: the grid is going away, so its rows, columns and handler are
    // left alone. The table stays observed.
    m_active = false;
    m_columnFields.clear();
}

void TBindDBGridLink::registerClass()
{
    // Reading stores only the names of the data source and the grid, so these components may come
    // later in the definition than the link; loaded() resolves them.
    ClassBuilder<TBindDBGridLink>("TBindDBGridLink", u"TComponent")
        .stringProp("Category", &TBindDBGridLink::category, &TBindDBGridLink::setCategory)
        .custom("DataSource", [](TBindDBGridLink& l, const ObjectValue& v, const LoadContext&) { l.setDataSourceName(value::toIdentifier(v)); })
        .custom("GridControl", [](TBindDBGridLink& l, const ObjectValue& v, const LoadContext&) { l.setGridControlName(value::toIdentifier(v)); })
        .custom("Columns", [](TBindDBGridLink& l, const ObjectValue& v, const LoadContext&) { l.setColumns(toLinkColumns(v)); })
        .boolProp("AutoActivate", &TBindDBGridLink::autoActivate, &TBindDBGridLink::setAutoActivate)
        .intProp("BufferCount", &TBindDBGridLink::bufferCount, &TBindDBGridLink::setBufferCount);
}

} // namespace tk
