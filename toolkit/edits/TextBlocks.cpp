/*
 * Holds the text as one string and a sorted list of blocks that index into it, with line breaks
 * lying between blocks and belonging to none. setText() cuts the whole text, while replace() cuts
 * only the blocks an edit touches and shifts the later ones; both go through appendBlocks(), which
 * splits at line breaks and hands each paragraph to appendParagraphBlocks(). Lookups search the
 * block starts, so these must stay in ascending order, and the list must never be empty.
 */
#include "toolkit/edits/TextBlocks.h"

#include <QtGlobal>

#include <algorithm>

namespace tk {

namespace {

// How far past the nominal end of a block a space is looked for to end it on.
constexpr qsizetype kSpaceSearch = 128;

} // namespace

TextBlocks::TextBlocks()
{
    // Even an empty text has one empty block, so blockAt() and replace() can index the list
    // without checking it.
    m_blocks.push_back({});
}

void TextBlocks::setText(const QString& text)
{
    m_text = text;
    if (m_text.contains(u'\r')) {
        // The pair goes first; if single carriage returns were replaced before it, each "\r\n"
        // would become two line breaks.
        m_text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_text.replace(u'\r', u'\n');
    }
    m_blocks.clear();
    m_blocks.reserve(size_t(m_text.size() / kBlockSize + 1));
    appendBlocks(m_blocks, 0, m_text.size(), true);
    m_paragraphCount = static_cast<int>(std::count_if(m_blocks.begin(), m_blocks.end(), [](const TextBlock& b) { return b.paragraphStart; }));
}

QStringView TextBlocks::blockText(int index) const
{
    const TextBlock& b = block(index);
    return QStringView(m_text).mid(b.start, b.length);
}

int TextBlocks::blockAt(qsizetype position) const
{
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    // Finds the first block starting after the position and steps back one. In "hello\nworld" the
    // blocks start at 0 and 6, so position 5 gives block 0 and position 6 gives block 1.
    auto it = std::upper_bound(m_blocks.begin(), m_blocks.end(), position,
                               [](qsizetype p, const TextBlock& b) { return p < b.start; });
    return std::max(0, static_cast<int>(it - m_blocks.begin()) - 1);
}

QStringList TextBlocks::paragraphs() const
{
    return m_text.split(u'\n');
}

qsizetype TextBlocks::paragraphStartOf(qsizetype position) const
{
    int i = blockAt(position);
    while (i > 0 && !m_blocks[size_t(i)].paragraphStart)
        --i;
    return m_blocks[size_t(i)].start;
}

qsizetype TextBlocks::paragraphEndOf(qsizetype position) const
{
    int i = blockAt(position);
    while (i + 1 < blockCount() && !m_blocks[size_t(i + 1)].paragraphStart)
        ++i;
    return m_blocks[size_t(i)].end();
}

int TextBlocks::appendBlocks(std::vector<TextBlock>& out, qsizetype from, qsizetype to, bool firstStartsParagraph) const
{
    const size_t before = out.size();
    const QStringView all(m_text);
    qsizetype p = from;
    bool starts = firstStartsParagraph;
    while (true) {
        // The search stops at `to`, so breaks beyond the region are left alone. A break at the
        // very end still yields an empty last block: "a\n" becomes a block of one character at 0
        // and one of none at 2.
        qsizetype nl = all.first(to).indexOf(u'\n', p);
        const qsizetype end = nl < 0 ? to : nl;
        appendParagraphBlocks(out, p, end, starts);
        if (nl < 0)
            break;
        p = nl + 1;
        starts = true;
    }
    return static_cast<int>(out.size() - before);
}

void TextBlocks::appendParagraphBlocks(std::vector<TextBlock>& out, qsizetype from, qsizetype to, bool startsParagraph) const
{
    qsizetype p = from;
    bool starts = startsParagraph;
    // Cutting only what is longer than twice the block size keeps every cut block at least one
    // block size long, so a few typed characters never leave a stub behind.
    while (to - p > 2 * kBlockSize) {
        // A paragraph of 5000 characters without spaces is cut at 2048; the remaining 2952 are
        // within twice the block size and stay together.
        qsizetype cut = p + kBlockSize;
        const qsizetype limit = std::min(to, cut + kSpaceSearch);
        qsizetype q = cut;
        while (q < limit && m_text.at(q) != u' ')
            ++q;
        // The space stays with the earlier block. Without one in reach, the cut moves on by one if
        // it would otherwise split a surrogate pair.
        if (q < limit)
            cut = q + 1;
        else if (m_text.at(cut).isLowSurrogate())
            ++cut;
        out.push_back({p, cut - p, starts});
        p = cut;
        starts = false;
    }
    out.push_back({p, to - p, starts});
}

BlockChange TextBlocks::replace(qsizetype from, qsizetype to, const QString& replacement)
{
    from = std::clamp<qsizetype>(from, 0, m_text.size());
    to = std::clamp<qsizetype>(to, from, m_text.size());
    QString inserted = replacement;
    if (inserted.contains(u'\r')) {
        inserted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        inserted.replace(u'\r', u'\n');
    }
    // The blocks holding `from` and `to`; a position just after a line break belongs to the
    // next paragraph's first block, which the upper bound finds.
    auto firstIt = std::upper_bound(m_blocks.begin(), m_blocks.end(), from, [](qsizetype p, const TextBlock& b) { return p < b.start; });
    const int first = std::max(0, static_cast<int>(firstIt - m_blocks.begin()) - 1);
    auto lastIt = std::upper_bound(m_blocks.begin(), m_blocks.end(), to, [](qsizetype p, const TextBlock& b) { return p < b.start; });
    const int last = std::max(first, static_cast<int>(lastIt - m_blocks.begin()) - 1);

    // The region is measured in offsets of the old text, so it has to be read before the string
    // changes. It may begin in the middle of a paragraph, which is why the first block's flag is
    // carried over to the new blocks.
    const qsizetype regionStart = m_blocks[size_t(first)].start;
    const qsizetype regionEnd = m_blocks[size_t(last)].end();
    const bool startsParagraph = m_blocks[size_t(first)].paragraphStart;
    int removedParagraphs = 0;
    for (int i = first; i <= last; ++i)
        removedParagraphs += m_blocks[size_t(i)].paragraphStart ? 1 : 0;

    m_text.replace(from, to - from, inserted);
    const qsizetype delta = inserted.size() - (to - from);

    std::vector<TextBlock> fresh;
    // The edit lies wholly inside the region, so only its end moves by delta. Deleting the break
    // in "ab\ncd" covers both blocks (0 to 5), and cutting 0 to 4 anew gives one block and one
    // paragraph fewer.
    appendBlocks(fresh, regionStart, regionEnd + delta, startsParagraph);
    int addedParagraphs = 0;
    for (const TextBlock& b : fresh)
        addedParagraphs += b.paragraphStart ? 1 : 0;

    const int removed = last - first + 1;
    m_blocks.erase(m_blocks.begin() + first, m_blocks.begin() + first + removed);
    m_blocks.insert(m_blocks.begin() + first, fresh.begin(), fresh.end());
    // Later blocks keep their lengths and flags; only their offsets follow the change in text
    // length.
    for (size_t i = size_t(first) + fresh.size(); i < m_blocks.size(); ++i)
        m_blocks[i].start += delta;
    m_paragraphCount += addedParagraphs - removedParagraphs;
    return {first, removed, static_cast<int>(fresh.size())};
}

} // namespace tk
