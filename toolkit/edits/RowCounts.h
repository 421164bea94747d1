#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tk {

// The number of rows of each block, with prefix sums in logarithmic time (a Fenwick tree), so
// that the memo finds the block at a scroll position among a million blocks without a walk.
class RowCounts {
public:
    // Starts over with these counts (linear).
    void assign(std::vector<int> counts);
    [[nodiscard]] int size() const { return static_cast<int>(m_counts.size()); }
    [[nodiscard]] int count(int index) const { return m_counts[std::size_t(index)]; }
    void setCount(int index, int rows);
    // Rows of the blocks before `index`.
    [[nodiscard]] std::int64_t rowsBefore(int index) const;
    [[nodiscard]] std::int64_t total() const { return m_total; }
    // The block that holds row `row` (0 for negative rows, the last block past the end) and the
    // row's number inside it.
    struct Place {
        int block = 0;
        int row = 0;
    };
    [[nodiscard]] Place find(std::int64_t row) const;
    // The raw counts, for splicing after an edit.
    [[nodiscard]] const std::vector<int>& counts() const { return m_counts; }

private:
    std::vector<int> m_counts;
    std::vector<std::int64_t> m_tree;
    std::int64_t m_total = 0;
};

} // namespace tk
