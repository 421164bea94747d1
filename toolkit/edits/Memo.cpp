/*
 * Scrolls and paints a text of many rows while laying out little more than the page shown. m_top
 * names the first visible row by block and by row within that block, so it holds for one wrapping
 * only: a change of width, font or wrapping has to find it again from a text position. Scrolling
 * moves m_top, clampTop keeps the last page filled, and syncScrollBars copies the result to the
 * bars. The bars report back through their change handlers, which m_syncingBars silences during
 * that copy. prepareForPaint brings geometry and bars up to date before paintOver draws the rows.
 */
#include "toolkit/edits/Memo.h"

#include "toolkit/controls/ScrollBar.h"
#include "toolkit/edits/EditLook.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/shapes/FontProperties.h"

#include <QPainter>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

// Room between the content's edge and the text, so the caret at a row's start shows.
constexpr float kTextInset = 2.0f;

} // namespace

TMemo::TMemo(TComponent* owner)
    : TStyledControl(owner)
    // The memo also takes the Insert-key shortcuts, ignores an empty clipboard, counts a
    // selection from its clamped start and steps over surrogate pairs whole.
    , TextEditing({.insertKeyShortcuts = true,
                   .emptyPasteRemovesSelection = false,
                   .selectFromClampedStart = true,
                   .surrogatePairIsOneCharacter = true})
    , m_layout(m_blocks)
{
    setCanFocus(true);
    setCursor(Qt::IBeamCursor);
    m_layout.setFont(m_font.toQFont());
}

TMemo::~TMemo() = default;

void TMemo::setText(const QString& text)
{
    m_blocks.setText(text);
    // The layout works on m_blocks, so it is reset only after the blocks hold the new text, and
    // before anything asks it for rows.
    m_layout.reset();
    m_caret = m_anchor = 0;
    m_goalX = -1;
    m_top = {};
    m_hOffset = 0;
    syncScrollBars();
    repaint();
}

void TMemo::setWordWrap(bool wrap)
{
    if (wrap == m_layout.wordWrap())
        return;
    m_layout.setWordWrap(wrap);
    // The old top row may not exist in the new wrapping, so the page starts from the caret's row,
    // which can be found by position.
    m_top = m_layout.rowOfPosition(m_caret);
    // Wrapped rows have no horizontal scroll; a leftover offset would also shift the page when
    // wrapping is turned off again.
    m_hOffset = 0;
    if (m_hbar)
        m_hbar->setVisible(!wrap);
    syncGeometry();
    ensureCaretVisible();
    repaint();
}

void TMemo::setFont(const TFont& font)
{
    if (font == m_font)
        return;
    m_font = font;
    m_layout.setFont(m_font.toQFont());
    // Another font wraps the text differently, so the top row is found anew from the caret.
    m_top = m_layout.rowOfPosition(m_caret);
    syncScrollBars();
    repaint();
}

void TMemo::applyStyle()
{
    m_content = stylePart<TControl>(u"content");
    m_foreground = lookBrushColor(*this, u"foreground", claBlack);
    m_selectionColor = lookBrushColor(*this, u"selection", 0x703399FFU);
    m_vbar = stylePart<TScrollBar>(u"vscrollbar");
    m_hbar = stylePart<TScrollBar>(u"hscrollbar");
    // Each bar shows only while there is something to scroll, keeping its place meanwhile.
    if (m_vbar) {
        m_vbar->setHidesWhenIdle(true);
        m_vbar->setOrientation(TOrientation::Vertical);
        m_vbar->setOnChange([this](TComponent*) { verticalBarMoved(); });
    }
    if (m_hbar) {
        m_hbar->setHidesWhenIdle(true);
        m_hbar->setOrientation(TOrientation::Horizontal);
        m_hbar->setVisible(!wordWrap());
        m_hbar->setOnChange([this](TComponent*) { horizontalBarMoved(); });
    }
    // The content part decides the text area, so a new look can change the width and with it the
    // wrapping.
    syncGeometry();
}

void TMemo::freeStyle()
{
    m_content = nullptr;
    // Cleared together with the look that holds the bars; syncScrollBars and the change handlers
    // test for null and then do nothing.
    m_vbar = m_hbar = nullptr;
}

void TMemo::resized()
{
    syncGeometry();
}

void TMemo::prepareForPaint()
{
    TStyledControl::prepareForPaint();
    // Comes before the rows are laid out below, because a new width would wrap them again.
    syncGeometry();
    // Lays out the page about to be painted first, so that the scroll bar, which is painted
    // before the text, already counts its real rows.
    MemoRow row = m_top;
    // Goes one row beyond the full ones, matching paintOver, which also draws the row cut off at
    // the bottom.
    for (int i = 0; i <= visibleRowCount(); ++i) {
        const auto next = m_layout.nextRow(row);
        if (!next)
            break;
        row = *next;
    }
    syncScrollBars();
}

RectF TMemo::textRect() const
{
    const RectF r = contentRect(*this, m_content);
    return {r.left + kTextInset, r.top + 1.0f, std::max(r.left + kTextInset, r.right - kTextInset), std::max(r.top + 1.0f, r.bottom - 1.0f)};
}

// Gives the layout the current text width. A width below 1 is compared as 1, so a collapsed
// control does not wrap its text again at every call.
void TMemo::syncGeometry()
{
    const float width = textRect().width();
    if (m_layout.wordWrap() && std::max(1.0f, width) != m_layout.width()) {
        // Rows are wrapped anew; the page keeps showing the text it started with.
        const qsizetype topPosition = m_layout.rowRange(m_top).first;
        // The top position had to be read before this call, as m_top means nothing in the new
        // wrapping. If rows of 40 characters become rows of 60, a top row 3, starting at position
        // 120, becomes row 2.
        m_layout.setWidth(width);
        m_top = m_layout.rowOfPosition(topPosition);
        clampTop();
    } else {
        m_layout.setWidth(width);
    }
    syncScrollBars();
}

int TMemo::visibleRowCount()
{
    // Counts whole rows only: a height of 100 with rows of 18 gives 5. The minimum of 1 keeps the
    // page loops meaningful in a control lower than one row.
    return std::max(1, static_cast<int>(textRect().height() / m_layout.lineHeight()));
}

std::int64_t TMemo::firstVisibleRow()
{
    return m_layout.rowIndex(m_top);
}

void TMemo::syncScrollBars()
{
    // Setting the bars may raise their change events; without the flag those would call
    // scrollToRow, which comes back here.
    m_syncingBars = true;
    if (m_vbar) {
        m_vbar->setMin(0);
        m_vbar->setMax(static_cast<float>(m_layout.rowCount()));
        m_vbar->setViewportSize(static_cast<float>(visibleRowCount()));
        m_vbar->setSmallChange(1);
        m_vbar->setValue(static_cast<float>(firstVisibleRow()));
    }
    if (m_hbar && !m_layout.wordWrap()) {
        // The insets on both sides count as part of the text's width: a widest paragraph of 500
        // gives a maximum of 504. With a narrower text the maximum equals the viewport, so there
        // is nothing to scroll.
        const float widest = m_layout.widestParagraph() + 2 * kTextInset;
        m_hbar->setMin(0);
        m_hbar->setMax(std::max(widest, textRect().width()));
        m_hbar->setViewportSize(textRect().width());
        m_hbar->setSmallChange(m_layout.lineHeight());
        m_hbar->setValue(m_hOffset);
    }
    m_syncingBars = false;
}

void TMemo::verticalBarMoved()
{
    if (m_syncingBars || !m_vbar)
        return;
    // The bar moves in fractions, the page in whole rows: 7.6 becomes row 8, and scrollToRow then
    // sets the bar to that row.
    scrollToRow(static_cast<std::int64_t>(std::llround(m_vbar->value())));
}

void TMemo::horizontalBarMoved()
{
    if (m_syncingBars || !m_hbar)
        return;
    // Unlike the vertical bar, this one counts in pixels, so its value is the offset itself and no
    // row has to be found.
    m_hOffset = std::max(0.0f, m_hbar->value());
    repaint();
}

void TMemo::scrollToRow(std::int64_t row)
{
    m_top = m_layout.rowAt(std::clamp<std::int64_t>(row, 0, m_layout.rowCount()));
    clampTop();
    syncScrollBars();
    repaint();
}

// Steps from row to row, down for positive counts and up for negative ones, and stops at either
// end of the text. The work grows with the distance; scrollToRow suits long jumps.
void TMemo::scrollBy(std::int64_t rows)
{
    for (; rows > 0; --rows) {
        const auto next = m_layout.nextRow(m_top);
        if (!next)
            break;
        m_top = *next;
    }
    for (; rows < 0; ++rows) {
        const auto previous = m_layout.previousRow(m_top);
        if (!previous)
            break;
        m_top = *previous;
    }
    clampTop();
    syncScrollBars();
    repaint();
}

void TMemo::clampTop()
{
    // Walks one page down from the top row; if the text ends before, the top moves up so that
    // the last row sits at the bottom. Only the rows of about one page are laid out for it.
    const int page = visibleRowCount();
    MemoRow r = m_top;
    int below = 0;
    while (below < page - 1) {
        const auto next = m_layout.nextRow(r);
        if (!next)
            break;
        r = *next;
        ++below;
    }
    if (below == page - 1)
        return;
    // Counts a page back from the last row. With 12 rows, a page of 5 and the top at row 10, the
    // top becomes row 7, showing 7 to 11. A text shorter than a page stops at its first row.
    MemoRow top = m_layout.lastRow();
    for (int i = 0; i < page - 1; ++i) {
        const auto previous = m_layout.previousRow(top);
        if (!previous)
            break;
        top = *previous;
    }
    m_top = top;
}

// Leaves the page alone if the caret's row is on it; otherwise moves it so that the row comes
// first when above and last when below. With a page of 5 starting at row 10, a caret in row 4
// gives top 4, one in row 20 gives top 16. Only m_top changes: the caller repaints, and
// prepareForPaint updates the bars.
void TMemo::ensureCaretVisible()
{
    const MemoRow caretRow = m_layout.rowOfPosition(m_caret);
    const int page = visibleRowCount();
    // Is the caret's row on the page that starts at the top row?
    MemoRow r = m_top;
    for (int i = 0; i < page; ++i) {
        if (r == caretRow)
            return;
        const auto next = m_layout.nextRow(r);
        if (!next)
            break;
        r = *next;
    }
    // Decided before m_top is overwritten. Rows count within their block, so they are comparable
    // only when the blocks are the same.
    const bool above = caretRow.block < m_top.block || (caretRow.block == m_top.block && caretRow.row < m_top.row);
    m_top = caretRow;
    if (!above) {
        for (int i = 0; i < page - 1; ++i) {
            const auto previous = m_layout.previousRow(m_top);
            if (!previous)
                break;
            m_top = *previous;
        }
    }
    clampTop();
}

void TMemo::paintOver(QPainter& painter)
{
    const RectF area = textRect();
    const RectF clip = contentRect(*this, m_content);
    painter.save();
    painter.setClipRect(clip.toQRectF(), Qt::IntersectClip);
    painter.setFont(m_layout.font());
    // One row more than fit whole, to fill the strip left at the bottom.
    const int page = visibleRowCount() + 1;
    MemoRow row = m_top;
    for (int i = 0; i < page; ++i) {
        const float y = area.top + float(i) * m_layout.lineHeight();
        if (y >= clip.bottom)
            break;
        paintRow(painter, row, y, area);
        const auto next = m_layout.nextRow(row);
        if (!next)
            break;
        row = *next;
    }
    painter.restore();
}

void TMemo::paintRow(QPainter& painter, MemoRow row, float y, const RectF& area)
{
    if (m_layout.wordWrap()) {
        const QTextLine line = m_layout.layout(row.block).lineAt(row.row);
        // Drawing a line adds its own y within the layout, so that is taken off first: a line at
        // 36 in its block, meant for y 10, gets the origin -26.
        paintLine(painter, row.block, row.row, QPointF(area.left, y - line.y()));
        return;
    }
    // Without word wrap a row runs through all the blocks of its paragraph; only those that
    // reach into the visible width are laid out.
    float x = 0;
    // x is the block's distance from the paragraph's start. With blocks 400 wide, an offset of 900
    // and an area of 250, the first two end at 400 and 800 and are skipped, the third is drawn at
    // -100, and the fourth, starting at 300, ends the loop.
    for (int b = row.block; b < m_blocks.blockCount(); ++b) {
        if (b != row.block && m_blocks.block(b).paragraphStart)
            break;
        if (x - m_hOffset > area.width())
            break;
        float w = m_layout.blockWidth(b);
        if (x + w >= m_hOffset) {
            (void)m_layout.layout(b);
            // Read again after the layout, so the next block starts where this one ends as laid
            // out.
            w = m_layout.blockWidth(b);
            paintLine(painter, b, 0, QPointF(area.left + x - m_hOffset, y));
        }
        x += w;
    }
}

void TMemo::paintLine(QPainter& painter, int block, int lineIndex, QPointF origin)
{
    const QTextLayout& layout = m_layout.layout(block);
    const QTextLine line = layout.lineAt(lineIndex);
    const qsizetype blockStart = m_blocks.block(block).start;
    // Selection and caret are positions in the whole text, whereas the line counts from its
    // block's start, hence the subtraction before each cursorToX. In a block starting at 1000, a
    // line from 40 with 20 characters covers 1040 to 1060.
    const qsizetype lineStart = blockStart + line.textStart();
    const qsizetype lineEnd = lineStart + line.textLength();
    const qsizetype selStart = selectionStart();
    const qsizetype selEnd = selStart + selectionLength();
    const float top = static_cast<float>(origin.y() + line.y());
    // The ends are included so that an empty line inside a selection gets here too: its own width
    // is zero, but it still shows the mark for the line break.
    if (selEnd > selStart && selStart <= lineEnd && selEnd >= lineStart) {
        const qsizetype a = std::max(selStart, lineStart);
        const qsizetype b = std::min(selEnd, lineEnd);
        float x1 = static_cast<float>(line.cursorToX(int(a - blockStart)));
        float x2 = static_cast<float>(line.cursorToX(int(b - blockStart)));
        // A selection that goes on past a line break shows a little of it, as a space.
        if (selEnd > lineEnd && lineEnd == m_blocks.block(block).end() && lineEnd < m_blocks.length())
            x2 += m_layout.lineHeight() / 3;
        if (x2 > x1) {
            painter.fillRect(QRectF(origin.x() + x1, top, x2 - x1, m_layout.lineHeight()), toQColor(m_selectionColor));
        }
    }
    painter.setPen(toQColor(m_foreground));
    line.draw(&painter, origin);
    // The position between two wrapped rows is the end of one and the start of the next, and both
    // would pass the range test below. The layout, or without wrapping the block list, names the
    // one that draws the caret.
    const bool caretHere = m_layout.wordWrap() ? m_layout.rowOfPosition(m_caret) == MemoRow{block, lineIndex}
                                               : m_blocks.blockAt(m_caret) == block;
    if (isFocused() && m_caret >= lineStart && m_caret <= lineEnd && caretHere) {
        const float cx = std::round(static_cast<float>(origin.x() + line.cursorToX(int(m_caret - blockStart))));
        painter.fillRect(QRectF(cx, top, 1.0, m_layout.lineHeight()), toQColor(m_foreground));
    }
}

void TMemo::registerClass()
{
    ClassBuilder<TMemo> b("TMemo", u"TStyledControl");
    // Lines.Strings arrives as a list of strings and needs a conversion of its own, while Text
    // goes straight to setText.
    b.styled()
        .boolProp("WordWrap", &TMemo::wordWrap, &TMemo::setWordWrap)
        .boolProp("ReadOnly", &TMemo::isReadOnly, &TMemo::setReadOnly)
        .eventProp("OnChange", &TMemo::setOnChange)
        .custom("Lines.Strings", [](TMemo& m, const ObjectValue& v, const LoadContext&) { m.setLines(value::toStringList(v)); })
        .stringProp("Text", &TMemo::text, &TMemo::setText)
        .ignored("KeyboardType")
        .ignored("TextAlign")
        .ignored("ShowScrollBars")
        .ignored("AutoHide")
        .ignored("DisableMouseWheel");
    addFontProperties(b);
}

} // namespace tk
