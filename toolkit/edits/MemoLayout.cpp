/*
 * Turns the text's blocks into rows and converts between rows, text positions and x coordinates.
 * m_rows and m_widths hold one entry per block, which starts as an estimate and becomes real when
 * layout() lays the block out. Methods that need a block's true row count therefore call layout()
 * first and read the count afterwards. The block list is edited elsewhere, and after each edit
 * blocksChanged or reset has to run before anything else is asked, or the entries no longer match
 * the blocks.
 */
#include "toolkit/edits/MemoLayout.h"

#include <QFontMetricsF>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

// Blocks kept laid out: a page and the pages around it, with room to spare.
constexpr size_t kCacheSize = 48;
// Without word wrap a row is as wide as its text; a layout line needs some width all the same.
constexpr float kUnwrappedLineWidth = 1.0e7f;

} // namespace

// Only a reference to the blocks is kept, so they must outlive the layout. Setting the font also
// runs reset, which fills the entries for the blocks present now.
MemoLayout::MemoLayout(const TextBlocks& blocks)
    : m_blocks(blocks)
{
    setFont(QFont());
}

MemoLayout::~MemoLayout() = default;

void MemoLayout::setFont(const QFont& font)
{
    m_font = font;
    const QFontMetricsF metrics(m_font);
    m_lineHeight = std::ceil(static_cast<float>(metrics.lineSpacing()));
    // Digits, letters and punctuation in the mix a path text or prose has; the font's own
    // average is often far off for the digits a track is made of.
    const QString sample = QStringLiteral("M 41.3775100708008,0.982505977153778 L the quick brown fox");
    // At least 1, so a font with tiny or missing metrics still gives estimates that grow with the
    // text.
    m_averageCharWidth = std::max(1.0f, static_cast<float>(metrics.horizontalAdvance(sample) / sample.size()));
    reset();
}

void MemoLayout::setWordWrap(bool wrap)
{
    if (wrap == m_wordWrap)
        return;
    m_wordWrap = wrap;
    reset();
}

void MemoLayout::setWidth(float width)
{
    // estimatedRows divides by the width, so it may not reach zero.
    width = std::max(1.0f, width);
    if (width == m_width)
        return;
    m_width = width;
    // Without word wrap the width changes nothing the rows depend on.
    if (m_wordWrap)
        reset();
}

void MemoLayout::reset()
{
    m_cache.clear();
    const int n = m_blocks.blockCount();
    m_rows.assign(estimates(0, n));
    m_exact.assign(size_t(n), false);
    m_widths.assign(size_t(n), -1.0f);
}

// With characters 7 wide on average and a width of 350, a block of 1000 characters counts 20 rows.
// An empty block still counts one. Without word wrap only the block that starts a paragraph counts
// a row and the others count none, so the total is the number of paragraphs.
int MemoLayout::estimatedRows(int block) const
{
    const TextBlock& b = m_blocks.block(block);
    if (!m_wordWrap)
        return b.paragraphStart ? 1 : 0;
    const double rows = std::ceil(double(b.length) * m_averageCharWidth / m_width);
    // The cap keeps the number within an int before the cast.
    return std::max(1, static_cast<int>(std::min(rows, 1.0e9)));
}

std::vector<int> MemoLayout::estimates(int from, int count) const
{
    std::vector<int> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out[size_t(i)] = estimatedRows(from + i);
    return out;
}

// The cache is keyed by block number, and an edit shifts the numbers of the blocks behind it, so
// layouts from there on would be found under the wrong block.
void MemoLayout::dropLayouts(int fromBlock)
{
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (it->first >= fromBlock)
            it = m_cache.erase(it);
        else
            ++it;
    }
}

// Splices the new blocks' entries in place of the removed ones and keeps the rest, real counts
// included. With counts 3, 2, 5, 1 and a change that swaps two blocks from block 1 for one
// estimated at 4 rows, the result is 3, 4, 1.
void MemoLayout::blocksChanged(const BlockChange& change)
{
    dropLayouts(change.first);
    std::vector<int> counts = m_rows.counts();
    const auto first = counts.begin() + change.first;
    counts.erase(first, first + change.removed);
    const std::vector<int> fresh = estimates(change.first, change.inserted);
    // The position is taken from begin() again, since the erase has made the earlier iterator
    // invalid.
    counts.insert(counts.begin() + change.first, fresh.begin(), fresh.end());
    m_rows.assign(std::move(counts));

    const auto exactFirst = m_exact.begin() + change.first;
    m_exact.erase(exactFirst, exactFirst + change.removed);
    m_exact.insert(m_exact.begin() + change.first, size_t(change.inserted), false);
    const auto widthFirst = m_widths.begin() + change.first;
    m_widths.erase(widthFirst, widthFirst + change.removed);
    m_widths.insert(m_widths.begin() + change.first, size_t(change.inserted), -1.0f);
    Q_ASSERT_X(m_rows.size() == m_blocks.blockCount(), "MemoLayout::blocksChanged",
               "the change must describe the edit the block list has just made");
}

// The reference holds only while the block stays in the cache: a later call for another block may
// drop it, so use it before asking for the next. Each call also marks the block as just used.
const QTextLayout& MemoLayout::layout(int block)
{
    Q_ASSERT_X(block >= 0 && block < m_blocks.blockCount(), "MemoLayout::layout", "the block must exist");
    auto found = m_cache.find(block);
    if (found != m_cache.end()) {
        found->second.lastUse = ++m_useCounter;
        return *found->second.layout;
    }
    if (m_cache.size() >= kCacheSize) {
        auto oldest = std::min_element(m_cache.begin(), m_cache.end(),
                                       [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        // Only the layout of the block unused for longest goes. Its row count and width stay real.
        m_cache.erase(oldest);
    }
    auto layout = std::make_unique<QTextLayout>(m_blocks.blockText(block).toString(), m_font);
    QTextOption option;
    option.setWrapMode(m_wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    int lines = 0;
    while (true) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        // The width must be set before the next line is created, because it decides how much text
        // this line takes.
        line.setLineWidth(m_wordWrap ? m_width : kUnwrappedLineWidth);
        line.setPosition(QPointF(0, lines * m_lineHeight));
        ++lines;
    }
    layout->endLayout();
    if (m_wordWrap) {
        // Replaces the estimate, so the total row count may change during a call that only looks
        // at the text.
        m_rows.setCount(block, std::max(1, lines));
    } else if (layout->lineCount() > 0) {
        const QTextLine line = layout->lineAt(0);
        m_widths[size_t(block)] = static_cast<float>(line.cursorToX(line.textStart() + line.textLength()));
    }
    m_exact[size_t(block)] = true;
    const QTextLayout& result = *layout;
    m_cache.emplace(block, CachedLayout{std::move(layout), ++m_useCounter});
    return result;
}

MemoRow MemoLayout::rowAt(std::int64_t index) const
{
    const RowCounts::Place p = m_rows.find(index);
    return {p.block, p.row};
}

MemoRow MemoLayout::lastRow()
{
    int block = paragraphFirstBlock(m_blocks.blockCount() - 1);
    if (!m_wordWrap)
        return {block, 0};
    // The last block is laid out first, as its estimated count could name a row that does not
    // exist.
    block = m_blocks.blockCount() - 1;
    (void)layout(block);
    return {block, m_rows.count(block) - 1};
}

std::optional<MemoRow> MemoLayout::nextRow(MemoRow row)
{
    // The row's own block is laid out to learn whether another row follows in it. The next block
    // needs no layout, since it is entered at row 0.
    if (m_wordWrap) {
        (void)layout(row.block);
        if (row.row + 1 < m_rows.count(row.block))
            return MemoRow{row.block, row.row + 1};
        if (row.block + 1 < m_blocks.blockCount())
            return MemoRow{row.block + 1, 0};
        return std::nullopt;
    }
    for (int b = row.block + 1; b < m_blocks.blockCount(); ++b) {
        if (m_blocks.block(b).paragraphStart)
            return MemoRow{b, 0};
    }
    return std::nullopt;
}

std::optional<MemoRow> MemoLayout::previousRow(MemoRow row)
{
    if (m_wordWrap) {
        if (row.row > 0)
            return MemoRow{row.block, row.row - 1};
        if (row.block == 0)
            return std::nullopt;
        (void)layout(row.block - 1);
        // The block above is entered at its last row, so its real count is needed, unlike when
        // going down.
        return MemoRow{row.block - 1, m_rows.count(row.block - 1) - 1};
    }
    if (row.block == 0)
        return std::nullopt;
    // Expects the row to name its paragraph's first block; the block before it then belongs to the
    // paragraph above.
    return MemoRow{paragraphFirstBlock(row.block - 1), 0};
}

int MemoLayout::paragraphFirstBlock(int block) const
{
    while (block > 0 && !m_blocks.block(block).paragraphStart)
        --block;
    return block;
}

float MemoLayout::blockWidth(int block) const
{
    const float w = m_widths[size_t(block)];
    return w >= 0 ? w : float(m_blocks.block(block).length) * m_averageCharWidth;
}

// Sums real and estimated widths alike, so the result can shift once blocks to the left are laid
// out.
float MemoLayout::blockX(int block)
{
    float x = 0;
    for (int b = paragraphFirstBlock(block); b < block; ++b)
        x += blockWidth(b);
    return x;
}

// Blocks of one paragraph stand side by side, so their widths add up until the next paragraph
// starts. Widths of 300 and 200 in one paragraph and 400 in the next give 500.
float MemoLayout::widestParagraph() const
{
    float widest = 0, x = 0;
    for (int b = 0; b < m_blocks.blockCount(); ++b) {
        if (m_blocks.block(b).paragraphStart)
            x = 0;
        x += blockWidth(b);
        widest = std::max(widest, x);
    }
    return widest;
}

MemoRow MemoLayout::rowOfPosition(qsizetype position)
{
    const int block = m_blocks.blockAt(position);
    // Without word wrap a row is named by its paragraph's first block, whichever block holds the
    // position.
    if (!m_wordWrap)
        return {paragraphFirstBlock(block), 0};
    const QTextLayout& l = layout(block);
    const int rel = static_cast<int>(position - m_blocks.block(block).start);
    const int line = l.lineForTextPosition(rel).lineNumber();
    return {block, std::max(0, line)};
}

qsizetype MemoLayout::positionAt(MemoRow row, float x)
{
    if (m_wordWrap) {
        const QTextLayout& l = layout(row.block);
        const QTextLine line = l.lineAt(row.row);
        int cursor = line.xToCursor(std::max(0.0f, x), QTextLine::CursorBetweenCharacters);
        // A click right of a wrapped row's last character goes before its trailing space, so
        // the caret stays on that row instead of jumping to the start of the next one.
        const int end = line.textStart() + line.textLength();
        const bool lastRowOfBlock = row.row + 1 >= l.lineCount();
        // On a wrapped row "hello " a click far to the right gives 6, which is already the next
        // row's start, so 5 is returned. The block's last row is left out, as no further row of
        // the block follows it.
        if (!lastRowOfBlock && cursor >= end && end > line.textStart()
            && m_blocks.text().at(m_blocks.block(row.block).start + end - 1).isSpace())
            cursor = end - 1;
        return m_blocks.block(row.block).start + cursor;
    }
    float left = 0;
    int b = row.block;
    while (true) {
        const bool last = b + 1 >= m_blocks.blockCount() || m_blocks.block(b + 1).paragraphStart;
        (void)layout(b);
        // Read after the block is laid out, so the walk adds up real widths. With blocks 300 and
        // 200 wide, x 350 passes the first and is looked up at 50 in the second. The paragraph's
        // last block takes whatever lies further right.
        const float w = blockWidth(b);
        if (x < left + w || last) {
            const QTextLine line = layout(b).lineAt(0);
            return m_blocks.block(b).start + line.xToCursor(std::max(0.0f, x - left), QTextLine::CursorBetweenCharacters);
        }
        left += w;
        ++b;
    }
}

float MemoLayout::xOfPosition(qsizetype position)
{
    const int block = m_blocks.blockAt(position);
    const QTextLayout& l = layout(block);
    const int rel = static_cast<int>(position - m_blocks.block(block).start);
    const QTextLine line = l.lineForTextPosition(rel);
    const float x = line.isValid() ? static_cast<float>(line.cursorToX(rel)) : 0.0f;
    // The line's x counts from the block's start, so without word wrap the widths of the
    // paragraph's earlier blocks are added.
    return m_wordWrap ? x : blockX(block) + x;
}

std::pair<qsizetype, qsizetype> MemoLayout::rowRange(MemoRow row)
{
    const TextBlock& b = m_blocks.block(row.block);
    // The row must name its paragraph's first block, as that block's start is returned as the
    // row's start.
    if (!m_wordWrap)
        return {b.start, m_blocks.paragraphEndOf(b.start)};
    const QTextLayout& l = layout(row.block);
    const QTextLine line = l.lineAt(row.row);
    qsizetype end = b.start + line.textStart() + line.textLength();
    // The end of a wrapped row is the start of the next one; End stops before the space the
    // row was wrapped at, where the caret still shows on this row.
    if (row.row + 1 < l.lineCount() && line.textLength() > 0 && m_blocks.text().at(end - 1).isSpace())
        --end;
    // Line positions count from the block's start. In a block starting at 100, a wrapped row from
    // 20 with 10 characters, the last a space, gives 120 and 129.
    return {b.start + line.textStart(), end};
}

} // namespace tk
