#pragma once

#include "toolkit/controls/StyledControl.h"
#include "toolkit/graphics/AlphaColor.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tk {

class IGridLink;
struct ObjectNode;
class TGridLayer;
class TScrollBar;
class TStringColumn;

// A grid of text cells under a header row. It takes its look from a style ("gridstyle"
// through StyleLookup): the header strip goes into the part "header", the rows into the part
// "content", the selected row is shown by the part "selection" and the focused cell by the
// part "focus"; the brushes "AlternatingRowBackground" and "linefill" give the row shading and
// the grid lines, and "vscrollbar" and "hscrollbar" scroll the rows. Header items are painted
// by a copy of "headeritemstyle" and cell texts take the "foreground" of "textcellstyle". Only the rows in view are
// painted, so the row count does not matter to painting.
//
// Cells are text kept by the grid itself. Editing a cell changes only the grid's text: nothing
// is written back to a table a link may have filled the grid from.
class TStringGrid : public TStyledControl {
public:
    explicit TStringGrid(TComponent* owner = nullptr);
    ~TStringGrid() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TStringGrid"); }
    static void registerClass();

    void addLoadedChild(TComponent* child) override;

    // Columns, in order.
    [[nodiscard]] int columnCount() const { return static_cast<int>(m_columns.size()); }
    [[nodiscard]] TStringColumn* column(int index) const;
    // Adds a column at the end; the grid takes it and deletes it when it removes it.
    void addColumn(TStringColumn* column);
    // Deletes every column and the cells they held.
    void removeAllColumns();
    // A column that is being destroyed leaves the grid (TStringColumn calls it).
    void forgetColumn(TStringColumn* column);
    // A column's header, width or visibility changed.
    void columnChanged();

    [[nodiscard]] int rowCount() const { return m_rowCount; }
    // Sets the number of rows; cells of rows that go are dropped, new rows are empty.
    void setRowCount(int count);
    [[nodiscard]] float rowHeight() const { return m_rowHeight; }
    void setRowHeight(float height);

    [[nodiscard]] QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);

    // The selected row, from 0; -1 when none is.
    [[nodiscard]] int selectedRow() const { return m_selectedRow; }
    // Selects a row (clamped to the rows there are), scrolls it into view and reports it to
    // the OnSelectRow handler.
    void setSelectedRow(int row);
    // The column of the focused cell.
    [[nodiscard]] int focusedColumn() const { return m_focusedColumn; }
    void setFocusedColumn(int col);
    // Called with the row whenever the selection moves to another row.
    void setOnSelectRow(std::function<void(int)> handler) { m_onSelectRow = std::move(handler); }

    [[nodiscard]] bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    [[nodiscard]] bool showHeader() const { return m_showHeader; }
    void setShowHeader(bool show);
    // Accepted from definitions (selection and editing options of the platform's grid).
    [[nodiscard]] QStringList options() const { return m_options; }
    void setOptions(const QStringList& options) { m_options = options; }

    // Scrolling, in pixels from the top of the first row and the left of the first column.
    [[nodiscard]] float scrollY() const { return m_scrollY; }
    void setScrollY(float y);
    [[nodiscard]] float scrollX() const { return m_scrollX; }
    void setScrollX(float x);
    // The first row shown at the top of the content area.
    [[nodiscard]] int topRow() const;
    // How many whole rows the content area shows.
    [[nodiscard]] int visibleRowCount() const;

    // Editing of the focused cell: an inline text field over it. Enter puts the text into the
    // cell, Escape drops it.
    [[nodiscard]] bool isEditing() const { return m_editing; }
    [[nodiscard]] QString editText() const { return m_editText; }
    void beginEdit(const QString& initialText);
    void commitEdit();
    void cancelEdit();

    // Where content and header lie, in the grid's own coordinates.
    [[nodiscard]] RectF contentRect() const;
    [[nodiscard]] RectF headerRect() const;
    // The cell at a point of the grid's own coordinates; false when the point is on no row.
    bool cellAt(PointF local, int& col, int& row) const;

    // The single link allowed to fill and edit this grid. A second one raises
    // EObserverException and leaves the grid as it was.
    void attachLink(IGridLink* link);
    void detachLink(IGridLink* link);
    [[nodiscard]] IGridLink* link() const { return m_link; }

    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local) override;
    bool mouseWheel(Qt::KeyboardModifiers modifiers, int delta) override;
    bool keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers) override;

    // Painting of the layers the grid puts into its look (TGridLayer calls these).
    void paintRowBackgrounds(QPainter& painter, const RectF& area) const;
    void paintCellTexts(QPainter& painter, const RectF& area) const;
    void paintHeaderItems(QPainter& painter, const RectF& area) const;

protected:
    void applyStyle() override;
    void freeStyle() override;
    void paint(QPainter& painter) override;
    void resized() override;

private:
    [[nodiscard]] static quint64 cellKey(int col, int row)
    {
        return (static_cast<quint64>(static_cast<quint32>(col)) << 32) | static_cast<quint32>(row);
    }
    [[nodiscard]] float totalColumnsWidth() const;
    [[nodiscard]] float columnLeft(int col) const;
    [[nodiscard]] float contentHeight() const;
    void placeStyleMarks();
    void updateScrollBars();
    void scrollRowIntoView(int row);
    void readStyleColors();
    void makeHeaderItemLook(const ObjectNode& look);
    bool editKey(int key, const QString& text);

    std::vector<TStringColumn*> m_columns;
    QHash<quint64, QString> m_cells;
    int m_rowCount = 0;
    float m_rowHeight = 21.0f;
    int m_selectedRow = -1;
    int m_focusedColumn = 0;
    bool m_readOnly = false;
    bool m_showHeader = true;
    QStringList m_options;
    float m_scrollX = 0.0f;
    float m_scrollY = 0.0f;
    std::function<void(int)> m_onSelectRow;
    IGridLink* m_link = nullptr;

    bool m_editing = false;
    int m_editCol = -1;
    int m_editRow = -1;
    QString m_editText;
    qint64 m_lastPressMs = -1;
    int m_lastPressCol = -1;
    int m_lastPressRow = -1;

    // Parts of the look; nullptr without a look (the grid then paints a plain look itself).
    TControl* m_headerPart = nullptr;
    TControl* m_contentPart = nullptr;
    TControl* m_selectionPart = nullptr;
    TControl* m_focusPart = nullptr;
    TScrollBar* m_vScrollBar = nullptr;
    TScrollBar* m_hScrollBar = nullptr;
    TGridLayer* m_rowLayer = nullptr;
    TGridLayer* m_textLayer = nullptr;
    TGridLayer* m_headerLayer = nullptr;
    // A copy of the header item look, owned by the grid's look and placed under each header
    // item in turn to paint it; nullptr without one (the grid then paints a plain item).
    TControl* m_headerItemLook = nullptr;
    bool m_updatingScrollBars = false;

    AlphaColor m_lineColor{0xFF202020};
    AlphaColor m_alternateColor{0x20000000};
    AlphaColor m_textColor{0xFFEAEAEA};
    AlphaColor m_headerTextColor{0xFFE0E0E0};
    AlphaColor m_selectionColor{0xFF936639};
    AlphaColor m_focusColor{0xAF404040};
};

} // namespace tk
