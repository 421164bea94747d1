#pragma once

#include "toolkit/core/Component.h"
#include "toolkit/data/DataSetObserver.h"
#include "toolkit/data/GridLinkColumn.h"
#include "toolkit/grid/GridLink.h"

#include <vector>

namespace tk {

class TBindingsList;
class TBindScopeDB;
class TClientDataSet;
class TStringGrid;

// Fills a string grid from a table and keeps it following the table.
//
// When the window has been loaded the link replaces the grid's columns: it removes all of
// them and, when it has a column list, puts the list's columns in. It is active while the
// table is open: activating takes the grid's single link place (a second link raises
// EObserverException and changes nothing), builds the columns (from the column list, or one
// per visible field, 64 wide and titled with the field's display name), and fills the grid
// with the first records of the table, at most BufferCount. Deactivating, when the table
// closes, empties the rows and removes every column. While the table's controls are disabled
// the link does not act; it catches up when they are enabled again.
class TBindDBGridLink : public TComponent, public IDataSetObserver, public IGridLink {
public:
    explicit TBindDBGridLink(TComponent* owner = nullptr);
    ~TBindDBGridLink() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TBindDBGridLink"); }
    static void registerClass();

    [[nodiscard]] QString category() const { return m_category; }
    void setCategory(const QString& category) { m_category = category; }

    [[nodiscard]] TBindScopeDB* dataSource() const;
    void setDataSource(TBindScopeDB* scope);
    void setDataSourceName(const QString& name) { m_dataSourceName = name; }
    [[nodiscard]] TStringGrid* gridControl() const;
    void setGridControl(TStringGrid* grid);
    void setGridControlName(const QString& name) { m_gridName = name; }

    [[nodiscard]] const std::vector<GridLinkColumn>& columns() const { return m_columns; }
    void setColumns(std::vector<GridLinkColumn> columns) { m_columns = std::move(columns); }

    [[nodiscard]] bool autoActivate() const { return m_autoActivate; }
    void setAutoActivate(bool autoActivate) { m_autoActivate = autoActivate; }
    // How many records the grid is filled with; -1 stands for 200.
    [[nodiscard]] int bufferCount() const { return m_bufferCount; }
    void setBufferCount(int count) { m_bufferCount = count; }
    [[nodiscard]] int effectiveBufferCount() const { return m_bufferCount < 0 ? 200 : m_bufferCount; }

    [[nodiscard]] bool isActive() const { return m_active; }
    // Activates the link now (throws EObserverException when the grid has another link).
    void activate();
    void deactivate();

    [[nodiscard]] TBindingsList* bindingsList() const { return m_list; }
    void setBindingsList(TBindingsList* list) { m_list = list; }

    // IDataSetObserver
    void dataSetChanged(TClientDataSet& dataSet) override;
    void dataSetDestroyed(TClientDataSet& dataSet) override;
    // IGridLink
    void gridDestroyed(TStringGrid& grid) override;

protected:
    void loaded() override;

private:
    [[nodiscard]] TClientDataSet* dataSet() const;
    void observe(TClientDataSet* dataSet);
    void buildColumns();
    void fill();
    void replaceLoadedColumns();

    QString m_category;
    QString m_dataSourceName;
    QString m_gridName;
    mutable TBindScopeDB* m_scope = nullptr;
    mutable TStringGrid* m_grid = nullptr;
    TClientDataSet* m_observed = nullptr;
    TBindingsList* m_list = nullptr;
    std::vector<GridLinkColumn> m_columns;
    // Field index shown by each grid column while active (-1 for a column without field).
    std::vector<int> m_columnFields;
    bool m_autoActivate = true;
    int m_bufferCount = -1;
    bool m_active = false;
    unsigned m_activeOpenCount = 0;
};

} // namespace tk
