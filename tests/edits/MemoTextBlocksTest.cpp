/*
 * Checks the two indexes beneath the memo: one that cuts a text into blocks, and one that maps
 * rows to blocks by their row counts. expectWellFormed walks a block list and compares it with the
 * text it describes, and several tests call it after setText or replace. Two randomised tests
 * compare the indexes with a plain string and a plain running sum. Their seeds are fixed, so a
 * failure comes back at the same step.
 */
#include "toolkit/edits/RowCounts.h"
#include "toolkit/edits/TextBlocks.h"

#include <gtest/gtest.h>

#include <random>

namespace tk::test {
namespace {

// Checks what every block list must hold: blocks in order, separated by exactly the line
// breaks of the text, covering it all, none longer than twice the block size, and the
// paragraph count equal to the line breaks plus one.
void expectWellFormed(const TextBlocks& t)
{
    // The assertions in this void function return from it alone, not from the test that called it.
    // A caller that loops has to check for a fatal failure itself.
    const QString& text = t.text();
    qsizetype expectedStart = 0;
    int paragraphs = 0;
    for (int i = 0; i < t.blockCount(); ++i) {
        const TextBlock& b = t.block(i);
        ASSERT_EQ(b.start, expectedStart) << "block " << i;
        ASSERT_LE(b.length, 2 * TextBlocks::kBlockSize + 256) << "block " << i;
        ASSERT_FALSE(t.blockText(i).contains(u'\n')) << "block " << i;
        paragraphs += b.paragraphStart ? 1 : 0;
        expectedStart = b.end();
        // The line break belongs to neither block, so the next paragraph starts one position after
        // this block's end. With "ab\ncd", the first block ends at 2 and the next starts at 3.
        // Blocks within one paragraph touch without a gap.
        if (i + 1 < t.blockCount() && t.block(i + 1).paragraphStart) {
            ASSERT_LT(b.end(), text.size());
            ASSERT_EQ(text.at(b.end()), u'\n') << "block " << i;
            ++expectedStart;
        } else if (i + 1 < t.blockCount()) {
            // The bounds check avoids reading past the text; the null QChar used instead can never
            // equal a line break.
            ASSERT_NE(b.end() < text.size() ? text.at(b.end()) : QChar(), u'\n') << "a line break between blocks of one paragraph";
        }
    }
    EXPECT_EQ(expectedStart, text.size());
    EXPECT_TRUE(t.block(0).paragraphStart);
    EXPECT_EQ(paragraphs, text.count(u'\n') + 1);
    EXPECT_EQ(t.paragraphCount(), paragraphs);
}

// Builds one line of path commands with a space inside and after each point: the first is "M
// 41.370,0.980 " and the second "L 41.377919,0.98104729 ". The products are computed in int, which
// holds up to i = 20505; the largest call here asks for 5000 points.
QString pathText(int points)
{
    QString s;
    for (int i = 0; i < points; ++i)
        s += QStringLiteral("%1 41.37%2,0.98%3 ").arg(i == 0 ? u'M' : u'L').arg(i * 7919 % 100000).arg(i * 104729 % 1000000);
    return s;
}

TEST(MemoTextBlocks, a_long_line_is_cut_after_spaces_into_blocks_of_about_the_block_size)
{
    TextBlocks t;
    t.setText(pathText(5000));
    expectWellFormed(t);
    EXPECT_EQ(t.paragraphCount(), 1);
    EXPECT_GT(t.blockCount(), 10);
    // The last block is left out because it holds the remainder and may be shorter than the block
    // size.
    for (int i = 0; i + 1 < t.blockCount(); ++i) {
        EXPECT_GE(t.block(i).length, TextBlocks::kBlockSize) << i;
        EXPECT_EQ(t.blockText(i).back(), u' ') << "block " << i << " ends after a space";
    }
}

TEST(MemoTextBlocks, a_line_without_spaces_is_cut_all_the_same)
{
    TextBlocks t;
    // With no space to cut after, the cuts must fall inside the run, or the length limit in
    // expectWellFormed would fail.
    t.setText(QString(10 * TextBlocks::kBlockSize, u'x'));
    expectWellFormed(t);
    EXPECT_GT(t.blockCount(), 4);
}

TEST(MemoTextBlocks, line_breaks_of_every_kind_become_one_paragraph_break)
{
    TextBlocks t;
    // The pair \r\n counts as one break, the lone \r as one and \n\n as two. Four breaks give five
    // paragraphs, the fourth of them empty.
    t.setText(QStringLiteral("a\r\nb\rc\n\nd"));
    EXPECT_EQ(t.text(), QStringLiteral("a\nb\nc\n\nd"));
    EXPECT_EQ(t.paragraphCount(), 5);
    EXPECT_EQ(t.paragraphs(), (QStringList{"a", "b", "c", "", "d"}));
    expectWellFormed(t);
}

TEST(MemoTextBlocks, the_empty_text_is_one_empty_paragraph)
{
    TextBlocks t;
    t.setText(QString());
    // There is never an empty block list, so block(0) can be read even when there is no text.
    EXPECT_EQ(t.blockCount(), 1);
    EXPECT_EQ(t.paragraphCount(), 1);
    EXPECT_EQ(t.blockAt(0), 0);
}

TEST(MemoTextBlocks, the_caret_at_a_seam_of_one_paragraph_belongs_to_the_later_block)
{
    TextBlocks t;
    t.setText(pathText(2000) + QStringLiteral("\nnext"));
    ASSERT_GT(t.blockCount(), 2);
    // Within a paragraph, one block's end equals the next one's start, so that position needs a
    // rule: it goes to the later block. Between paragraphs the break lies in between, and the
    // position before it stays with the earlier block.
    EXPECT_EQ(t.blockAt(t.block(1).start), 1);
    const int last = t.blockCount() - 1;
    EXPECT_EQ(t.blockAt(t.block(last).start - 1), last - 1) << "a paragraph's end is in its last block";
    EXPECT_EQ(t.paragraphStartOf(t.block(1).start + 3), 0);
    EXPECT_EQ(t.paragraphEndOf(5), t.block(last - 1).end());
}

// Random edits against a plain string: text and block index must agree after every one.
TEST(MemoTextBlocks, random_edits_keep_the_text_and_its_index_in_step)
{
    std::mt19937 random(12345);
    TextBlocks t;
    QString reference = pathText(3000);
    reference.insert(100, QStringLiteral("\n\n"));
    reference.insert(9000, QStringLiteral("line\nbreaks\n"));
    t.setText(reference);
    const QString pieces[] = {QString(), QStringLiteral("x"), QStringLiteral("\n"), QStringLiteral("ab\ncd"),
                              QString(5000, u'y'), QStringLiteral(" L 1,2 "), QStringLiteral("\r\n")};
    for (int step = 0; step < 400; ++step) {
        const qsizetype from = std::uniform_int_distribution<qsizetype>(0, reference.size())(random);
        // Every tenth step may replace up to 6000 characters, so that whole blocks can vanish; the
        // other steps make small edits of at most 5.
        const qsizetype span = std::uniform_int_distribution<qsizetype>(0, step % 10 == 0 ? 6000 : 5)(random);
        const qsizetype to = std::min(reference.size(), from + span);
        QString piece = pieces[std::uniform_int_distribution<int>(0, 6)(random)];
        const BlockChange change = t.replace(from, to, piece);
        // replace() turns \r\n into a single break, so the reference must do the same before the
        // two texts are compared.
        piece.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        reference.replace(from, to - from, piece);
        ASSERT_EQ(t.text(), reference) << "step " << step;
        // Even an edit that replaces nothing with nothing must report at least one block as
        // renewed.
        ASSERT_GE(change.inserted, 1);
        expectWellFormed(t);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(MemoRowCounts, prefix_sums_and_lookups_agree_with_a_plain_walk)
{
    std::mt19937 random(7);
    std::vector<int> counts(1000);
    // Counts of 0 are included on purpose, since find() must skip blocks without rows. With counts
    // 2, 0, 3, row 2 is row 0 of the third block.
    for (int& c : counts)
        c = std::uniform_int_distribution<int>(0, 5)(random);
    RowCounts rows;
    rows.assign(counts);
    for (int step = 0; step < 200; ++step) {
        const int i = std::uniform_int_distribution<int>(0, 999)(random);
        counts[size_t(i)] = std::uniform_int_distribution<int>(0, 9)(random);
        // Single counts change after assign(), so the sums checked below also depend on setCount
        // keeping the index up to date.
        rows.setCount(i, counts[size_t(i)]);
    }
    std::int64_t before = 0;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(rows.rowsBefore(i), before) << i;
        for (int r = 0; r < counts[size_t(i)]; ++r) {
            const RowCounts::Place p = rows.find(before + r);
            ASSERT_EQ(p.block, i) << "row " << before + r;
            ASSERT_EQ(p.row, r);
        }
        before += counts[size_t(i)];
    }
    EXPECT_EQ(rows.total(), before);
}

} // namespace
} // namespace tk::test
