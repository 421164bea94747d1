/*
 * Keeps a row count per block together with a 1-based Fenwick tree of partial sums and a running
 * total. assign() builds all three, setCount() keeps them in step, and rowsBefore() and find()
 * answer from the tree, so neither walks the blocks one by one.
 */
#include "toolkit/edits/RowCounts.h"

#include <algorithm>

namespace tk {

void RowCounts::assign(std::vector<int> counts)
{
    m_counts = std::move(counts);
    const size_t n = m_counts.size();
    m_tree.assign(n + 1, 0);
    m_total = 0;
    for (size_t i = 0; i < n; ++i) {
        m_tree[i + 1] += m_counts[i];
        m_total += m_counts[i];
        // Adding the lowest set bit gives the next node that covers this one; going upwards, each
        // node is complete before it is passed on.
        const size_t parent = (i + 1) + ((i + 1) & (~(i + 1) + 1));
        if (parent <= n)
            m_tree[parent] += m_tree[i + 1];
    }
}

void RowCounts::setCount(int index, int rows)
{
    const std::int64_t delta = rows - m_counts[size_t(index)];
    if (delta == 0)
        return;
    m_counts[size_t(index)] = rows;
    m_total += delta;
    for (size_t i = size_t(index) + 1; i < m_tree.size(); i += i & (~i + 1))
        m_tree[i] += delta;
}

std::int64_t RowCounts::rowsBefore(int index) const
{
    std::int64_t sum = 0;
    for (size_t i = size_t(std::clamp(index, 0, size())); i > 0; i -= i & (~i + 1))
        sum += m_tree[i];
    return sum;
}

RowCounts::Place RowCounts::find(std::int64_t row) const
{
    if (m_counts.empty() || row <= 0)
        return {};
    if (row >= m_total) {
        const int last = size() - 1;
        return {last, std::max(0, m_counts.back() - 1)};
    }
    // Descends the tree: the largest prefix of blocks whose rows all lie before `row`.
    size_t pos = 0;
    std::int64_t rest = row;
    size_t step = 1;
    while (step * 2 <= m_counts.size())
        step *= 2;
    // With counts 3, 0, 2, row 3 takes step 2 (sum 3, rest 0) and refuses step 1, giving block 2,
    // row 0.
    for (; step > 0; step /= 2) {
        if (pos + step <= m_counts.size() && m_tree[pos + step] <= rest) {
            pos += step;
            rest -= m_tree[pos];
        }
    }
    // Blocks of no rows (parts of an unwrapped paragraph) are skipped by the descent.
    return {static_cast<int>(pos), static_cast<int>(rest)};
}

} // namespace tk
