#pragma once

#include "toolkit/edits/RowCounts.h"
#include "toolkit/edits/TextBlocks.h"

#include <QFont>
#include <QTextLayout>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tk {

// One row on the memo's screen: a row of a block's layout. Without word wrap a paragraph is
// one row, kept by its first block.
struct MemoRow {
    int block = 0;
    int row = 0;

    [[nodiscard]] bool operator==(const MemoRow&) const = default;
};

// The memo's rows, laid out lazily. Only blocks that are shown or walked over get a real text
// layout (kept in a small cache); every other block counts rows estimated from its length
// and the font's average character width, so a text of tens of megabytes is ready to show as
// soon as its block index is built. A block's estimate is replaced by its real count when it is
// laid out, which only changes what lies below it on the scroll bar, never the rows on screen.
class MemoLayout {
public:
    explicit MemoLayout(const TextBlocks& blocks);
    ~MemoLayout();

    [[nodiscard]] const QFont& font() const { return m_font; }
    void setFont(const QFont& font);
    [[nodiscard]] bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);
    // The width rows are wrapped to.
    [[nodiscard]] float width() const { return m_width; }
    void setWidth(float width);
    [[nodiscard]] float lineHeight() const { return m_lineHeight; }

    // Forgets every layout and estimates all blocks anew (after the whole text changed).
    void reset();
    // Takes in an edit of the text: only the replaced blocks are estimated anew.
    void blocksChanged(const BlockChange& change);

    // All rows, estimates included.
    [[nodiscard]] std::int64_t rowCount() const { return m_rows.total(); }
    [[nodiscard]] std::int64_t rowIndex(MemoRow row) const { return m_rows.rowsBefore(row.block) + row.row; }
    // The row at a row number counted with the present estimates.
    [[nodiscard]] MemoRow rowAt(std::int64_t index) const;
    [[nodiscard]] MemoRow firstRow() const { return {}; }
    [[nodiscard]] MemoRow lastRow();
    [[nodiscard]] std::optional<MemoRow> nextRow(MemoRow row);
    [[nodiscard]] std::optional<MemoRow> previousRow(MemoRow row);

    // The block's layout, made now if it is not in the cache.
    [[nodiscard]] const QTextLayout& layout(int block);
    // The row that shows the caret at a text position.
    [[nodiscard]] MemoRow rowOfPosition(qsizetype position);
    // The first block of the paragraph that holds `block`.
    [[nodiscard]] int paragraphFirstBlock(int block) const;
    // Without word wrap: how far right of its paragraph's start a block begins.
    [[nodiscard]] float blockX(int block);
    // Without word wrap: the width of a block's text (estimated until it is laid out).
    [[nodiscard]] float blockWidth(int block) const;
    // Without word wrap: the widest paragraph, with the present estimates.
    [[nodiscard]] float widestParagraph() const;

    // The text position nearest to x (relative to the row's start) on a row.
    [[nodiscard]] qsizetype positionAt(MemoRow row, float x);
    // The x of a text position on the row that shows it, relative to the row's start.
    [[nodiscard]] float xOfPosition(qsizetype position);
    // The first and the end position of a row's text (for Home and End).
    [[nodiscard]] std::pair<qsizetype, qsizetype> rowRange(MemoRow row);

private:
    struct CachedLayout {
        std::unique_ptr<QTextLayout> layout;
        std::uint64_t lastUse = 0;
    };

    [[nodiscard]] int estimatedRows(int block) const;
    [[nodiscard]] std::vector<int> estimates(int from, int count) const;
    void dropLayouts(int fromBlock);

    const TextBlocks& m_blocks;
    QFont m_font;
    float m_width = 100.0f;
    float m_lineHeight = 14.0f;
    float m_averageCharWidth = 7.0f;
    bool m_wordWrap = true;
    RowCounts m_rows;
    std::vector<bool> m_exact;
    std::vector<float> m_widths;  // laid-out widths, negative while estimated
    std::unordered_map<int, CachedLayout> m_cache;
    std::uint64_t m_useCounter = 0;
};

} // namespace tk
