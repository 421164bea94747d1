/*
 * Moves the caret and edits the text in answer to the mouse and the keyboard. Mouse points and
 * keys are first turned into a text position with the help of m_layout, and moveCaret then places
 * the caret, scrolls to it and repaints. Typed text goes through insertText to replaceSelection,
 * which changes the block list, then the layout, then the top row and the caret, in that order
 * because each step reads the result of the one before. m_goalX is shared by the key and mouse
 * handlers: sideways moves clear it and vertical moves keep it.
 */
#include "toolkit/edits/Memo.h"

#include <algorithm>

namespace tk {

namespace {

// One notch of a mouse wheel is 120; it scrolls three rows, as most text fields do.
constexpr int kWheelNotch = 120;
constexpr int kRowsPerNotch = 3;

} // namespace

void TMemo::setCaretPosition(qsizetype position)
{
    moveCaret(position, false);
}

void TMemo::selectionPlaced()
{
    m_goalX = -1;
    ensureCaretVisible();
    syncScrollBars();
    repaint();
}

// Leaves m_goalX as it is, so a caller that moves sideways has to clear it and moveVertically can
// put it back.
void TMemo::moveCaret(qsizetype position, bool extendSelection)
{
    placeCaret(position, extendSelection);
    ensureCaretVisible();
    if (!m_layout.wordWrap()) {
        // Keeps the caret inside the visible width when rows are not wrapped.
        const float x = m_layout.xOfPosition(m_caret);
        const float width = textRect().width();
        // A caret that has left the view is not put at the very edge but a third of the width
        // inside it, so some text around it shows. With a width of 300, a caret at x 1000 right of
        // the view gives the offset 800 and shows at 200; one at x 500 left of the view gives 400
        // and shows at 100.
        if (x < m_hOffset)
            m_hOffset = std::max(0.0f, x - width / 3);
        else if (x > m_hOffset + width - 1)
            m_hOffset = x - width * 2 / 3;
    }
    syncScrollBars();
    repaint();
}

void TMemo::replaceSelection(const QString& text)
{
    // The selection and the old length are read before the replacement, as the caret is worked out
    // from them afterwards.
    const qsizetype from = selectionStart();
    const qsizetype to = from + selectionLength();
    const qsizetype oldLength = m_blocks.length();
    const BlockChange change = m_blocks.replace(from, to, text);
    // Has to follow the replacement at once: the layout estimates the new blocks from the block
    // list as it now stands, and its row counts are kept by block number.
    m_layout.blocksChanged(change);
    // The top row keeps its place unless its block was cut anew; it then starts the first new
    // block, and showing the caret below puts it right.
    if (m_top.block >= change.first + change.removed)
        m_top.block += change.inserted - change.removed;
    else if (m_top.block >= change.first)
        m_top = {std::min(m_top.block, change.first + change.inserted - 1), 0};
    // The inserted text may have become shorter (line breaks given as "\r\n" are kept as "\n").
    m_caret = m_anchor = from + (m_blocks.length() - (oldLength - (to - from)));
    // The length really inserted is the new length less what was kept of the old one. Replacing 2
    // of 10 characters at 4 by "a\r\nb" gives a text of 11, so 11 - 8 = 3 characters went in and
    // the caret lands at 7.
    m_goalX = -1;
}

void TMemo::insertText(const QString& text)
{
    if (m_readOnly)
        return;
    replaceSelection(text);
    textEdited();
}

// The handler is called last, when the caret, the scroll bars and the layout already match the new
// text.
void TMemo::textEdited()
{
    ensureCaretVisible();
    syncScrollBars();
    repaint();
    if (m_onChange)
        m_onChange(this);
}

qsizetype TMemo::positionAtPoint(PointF local)
{
    // The rows must be wrapped to the present width before a point can be matched to one of them.
    syncGeometry();
    const RectF area = textRect();
    const float rowF = (local.y - area.top) / m_layout.lineHeight();
    MemoRow row = m_top;
    if (rowF < 0) {
        const auto previous = m_layout.previousRow(row);
        row = previous ? *previous : row;
    } else {
        // Walks down from the top row instead of using row numbers, which rest on estimates. A
        // point 40 below the area's top with rows 16 high gives 2.5, so two steps; a point below
        // the text stops at the last row.
        for (int i = 0; i < static_cast<int>(rowF); ++i) {
            const auto next = m_layout.nextRow(row);
            if (!next)
                break;
            row = *next;
        }
    }
    return m_layout.positionAt(row, local.x - area.left + m_hOffset);
}

void TMemo::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local)
{
    TStyledControl::mouseDown(button, modifiers, local);
    if (button != Qt::LeftButton)
        return;
    m_selecting = true;
    m_goalX = -1;
    moveCaret(positionAtPoint(local), modifiers.testFlag(Qt::ShiftModifier));
}

void TMemo::mouseMove(Qt::KeyboardModifiers, PointF local)
{
    if (!m_selecting)
        return;
    // Dragging above or below the text scrolls a row at a time, so a selection can reach
    // past the page.
    const RectF area = textRect();
    if (local.y < area.top)
        scrollBy(-1);
    else if (local.y > area.bottom)
        scrollBy(1);
    // Scrolling came first, so the clamped point falls on the row just brought into view. The 1
    // taken off the bottom keeps it inside the area.
    moveCaret(positionAtPoint({local.x, std::clamp(local.y, area.top, area.bottom - 1)}), true);
}

void TMemo::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local)
{
    TStyledControl::mouseUp(button, modifiers, local);
    if (button == Qt::LeftButton)
        m_selecting = false;
}

bool TMemo::mouseWheel(Qt::KeyboardModifiers, int delta)
{
    // A delta of 120 gives -3, three rows up. A delta under 40 either way rounds to no rows, yet
    // is still reported as handled.
    const int rows = -delta * kRowsPerNotch / kWheelNotch;
    if (rows == 0)
        return delta != 0;
    scrollBy(rows);
    return true;
}

void TMemo::moveVertically(std::int64_t rows, bool extendSelection)
{
    // The goal is taken from the caret only on the first of several vertical moves, so passing
    // through a short row does not lose the column.
    if (m_goalX < 0)
        m_goalX = m_layout.xOfPosition(m_caret);
    MemoRow row = m_layout.rowOfPosition(m_caret);
    bool moved = false;
    for (; rows > 0; --rows) {
        const auto next = m_layout.nextRow(row);
        if (!next)
            break;
        row = *next;
        moved = true;
    }
    for (; rows < 0; ++rows) {
        const auto previous = m_layout.previousRow(row);
        if (!previous)
            break;
        row = *previous;
        moved = true;
    }
    const float goal = m_goalX;
    qsizetype target = m_caret;
    if (moved)
        target = m_layout.positionAt(row, goal);
    else
        target = rows > 0 || m_layout.rowOfPosition(m_caret) == m_layout.lastRow() ? m_blocks.length() : 0;
    // The caret may land left of the goal on a short row, so the goal is stored again afterwards
    // instead of being taken from the new position.
    moveCaret(target, extendSelection);
    m_goalX = goal;
}

bool TMemo::keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    // One row less than a page, so a row of the old page stays in view: 10 visible rows move by 9.
    // A page of one row still moves by 1.
    const int page = std::max(1, visibleRowCount() - 1);
    switch (key) {
    case Qt::Key_Left:
        m_goalX = -1;
        if (!shift && selectionLength() > 0)
            moveCaret(selectionStart(), false);
        else
            moveCaret(previousCharacter(m_caret), shift);
        return true;
    case Qt::Key_Right:
        m_goalX = -1;
        if (!shift && selectionLength() > 0)
            moveCaret(selectionStart() + selectionLength(), false);
        else
            moveCaret(nextCharacter(m_caret), shift);
        return true;
    case Qt::Key_Up:
        if (m_layout.rowOfPosition(m_caret) == m_layout.firstRow()) {
            moveCaret(0, shift);
            return true;
        }
        moveVertically(-1, shift);
        return true;
    case Qt::Key_Down:
        moveVertically(1, shift);
        return true;
    case Qt::Key_PageUp:
        scrollBy(-page);
        moveVertically(-page, shift);
        return true;
    case Qt::Key_PageDown:
        scrollBy(page);
        moveVertically(page, shift);
        return true;
    case Qt::Key_Home:
        m_goalX = -1;
        moveCaret(ctrl ? 0 : m_layout.rowRange(m_layout.rowOfPosition(m_caret)).first, shift);
        return true;
    case Qt::Key_End:
        m_goalX = -1;
        moveCaret(ctrl ? m_blocks.length() : m_layout.rowRange(m_layout.rowOfPosition(m_caret)).second, shift);
        return true;
    default:
        break;
    }
    // An empty result means the key is no shortcut and goes on to the keys below; otherwise the
    // result itself says whether it was handled.
    if (const std::optional<bool> handled = runEditingShortcut(key, modifiers))
        return *handled;
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        deleteCharacter(key);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        insertText(QStringLiteral("\n"));
        return true;
    default:
        break;
    }
    if (m_readOnly)
        return false;
    // Printable text only: control characters (Tab among them) are left to the window.
    if (!text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() || c.isSurrogate(); })) {
        // A single unprintable character keeps the whole string out. Surrogates are let through
        // because a character beyond the basic plane arrives as two halves, and neither half
        // counts as printable alone.
        insertText(text);
        return true;
    }
    return false;
}

} // namespace tk
