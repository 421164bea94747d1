#include "toolkit/grid/StringGrid.h"

#include "toolkit/grid/GridLink.h"
#include "toolkit/grid/StringColumn.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>

// The grid's input: the mouse, the wheel and the keys, and editing a cell in place.
namespace tk {

void TStringGrid::beginEdit(const QString& initialText)
{
    if (m_readOnly || m_selectedRow < 0 || m_focusedColumn >= columnCount())
        return;
    m_editing = true;
    m_editRow = m_selectedRow;
    m_editCol = m_focusedColumn;
    m_editText = initialText;
    repaint();
}

void TStringGrid::commitEdit()
{
    if (!m_editing)
        return;
    m_editing = false;
    // The edit changes the grid's own text only; a link that filled the grid is not told.
    setCell(m_editCol, m_editRow, m_editText);
    m_editText.clear();
    repaint();
}

void TStringGrid::cancelEdit()
{
    if (!m_editing)
        return;
    m_editing = false;
    m_editText.clear();
    repaint();
}

void TStringGrid::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local)
{
    TStyledControl::mouseDown(button, modifiers, local);
    if (button != Qt::LeftButton)
        return;
    int col = -1;
    int row = -1;
    if (!cellAt(local, col, row)) {
        commitEdit();
        return;
    }
    if (m_editing && (col != m_editCol || row != m_editRow))
        commitEdit();
    // The window passes the second press of a double click as an ordinary press; two presses
    // on one cell within the system's double-click time start an edit of that cell.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const bool doubleClick = m_lastPressMs >= 0 && now - m_lastPressMs <= interval && col == m_lastPressCol
                             && row == m_lastPressRow;
    m_lastPressMs = doubleClick ? -1 : now;
    m_lastPressCol = col;
    m_lastPressRow = row;
    if (col >= 0)
        setFocusedColumn(col);
    setSelectedRow(row);
    if (doubleClick && col >= 0 && !m_editing)
        beginEdit(cell(col, row));
}

bool TStringGrid::mouseWheel(Qt::KeyboardModifiers modifiers, int delta)
{
    // One notch (120) scrolls three rows, as list views commonly do.
    const float step = static_cast<float>(delta) / 120.0f * 3.0f * m_rowHeight;
    const float before = (modifiers & Qt::ShiftModifier) ? m_scrollX : m_scrollY;
    if (modifiers & Qt::ShiftModifier)
        setScrollX(m_scrollX - step);
    else
        setScrollY(m_scrollY - step);
    return before != ((modifiers & Qt::ShiftModifier) ? m_scrollX : m_scrollY);
}

bool TStringGrid::editKey(int key, const QString& text)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commitEdit();
        return true;
    case Qt::Key_Escape:
        cancelEdit();
        return true;
    case Qt::Key_Backspace:
        m_editText.chop(1);
        repaint();
        return true;
    default:
        break;
    }
    if (!text.isEmpty() && text.at(0).isPrint()) {
        m_editText += text;
        repaint();
        return true;
    }
    return false;
}

bool TStringGrid::keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    if (m_editing && editKey(key, text))
        return true;
    const int page = visibleRowCount();
    const int current = m_selectedRow;
    switch (key) {
    case Qt::Key_Up:
        setSelectedRow(current <= 0 ? 0 : current - 1);
        return true;
    case Qt::Key_Down:
        setSelectedRow(current + 1);
        return true;
    case Qt::Key_PageUp:
        setSelectedRow(std::max(0, current - page));
        return true;
    case Qt::Key_PageDown:
        setSelectedRow(current + page);
        return true;
    case Qt::Key_Home:
        setSelectedRow(0);
        return true;
    case Qt::Key_End:
        setSelectedRow(m_rowCount - 1);
        return true;
    case Qt::Key_Left:
        setFocusedColumn(m_focusedColumn - 1);
        return true;
    case Qt::Key_Right:
        setFocusedColumn(m_focusedColumn + 1);
        return true;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_selectedRow >= 0 && !m_readOnly) {
            beginEdit(cell(m_focusedColumn, m_selectedRow));
            return true;
        }
        return false;
    default:
        break;
    }
    // Typing over a cell starts an edit that replaces its text.
    if (!m_readOnly && m_selectedRow >= 0 && !text.isEmpty() && text.at(0).isPrint()
        && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        beginEdit(QString());
        m_editText = text;
        repaint();
        return true;
    }
    return false;
}

} // namespace tk
