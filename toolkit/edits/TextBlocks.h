#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tk {

// A run of one paragraph's text that the memo lays out on its own. Short paragraphs are one
// block each; a paragraph longer than twice kBlockSize is cut into blocks of about kBlockSize
// characters, each ending after a space where one is near, so that a path text of many
// megabytes in one line can be wrapped and painted a few blocks at a time.
struct TextBlock {
    qsizetype start = 0;   // offset of the first character in the whole text
    qsizetype length = 0;  // characters, without the line break that may follow
    bool paragraphStart = true;

    [[nodiscard]] qsizetype end() const { return start + length; }
};

// What an edit did to the block list: `removed` blocks from `first` on were replaced by
// `inserted` new ones; the blocks after them only moved.
struct BlockChange {
    int first = 0;
    int removed = 0;
    int inserted = 0;
};

// The memo's text: one string and the index of its blocks (and so of its paragraphs). Line
// breaks are kept as "\n"; a text given with "\r\n" or "\r" is normalised when it is set.
class TextBlocks {
public:
    static constexpr qsizetype kBlockSize = 2048;

    TextBlocks();

    [[nodiscard]] const QString& text() const { return m_text; }
    // Replaces the whole text; linear in its length and does no layout.
    void setText(const QString& text);
    [[nodiscard]] qsizetype length() const { return m_text.size(); }
    [[nodiscard]] bool isEmpty() const { return m_text.isEmpty(); }

    [[nodiscard]] int blockCount() const { return static_cast<int>(m_blocks.size()); }
    [[nodiscard]] const TextBlock& block(int index) const { return m_blocks[size_t(index)]; }
    [[nodiscard]] QStringView blockText(int index) const;
    // The block that shows the caret at `position`: at the seam between two blocks of one
    // paragraph that is the later one, at a paragraph's end the paragraph's last block.
    [[nodiscard]] int blockAt(qsizetype position) const;

    [[nodiscard]] int paragraphCount() const { return m_paragraphCount; }
    // The paragraphs as separate strings (a copy; for the Lines property).
    [[nodiscard]] QStringList paragraphs() const;
    // Start and end (before its line break) of the paragraph holding `position`.
    [[nodiscard]] qsizetype paragraphStartOf(qsizetype position) const;
    [[nodiscard]] qsizetype paragraphEndOf(qsizetype position) const;

    // Replaces the characters from..to (to excluded) with `replacement`; only the blocks that
    // held the changed characters are cut anew.
    BlockChange replace(qsizetype from, qsizetype to, const QString& replacement);

private:
    // Appends the blocks of text [from, to), which holds whole paragraphs or parts of them;
    // the first gets `firstStartsParagraph`. Returns how many blocks were added.
    int appendBlocks(std::vector<TextBlock>& out, qsizetype from, qsizetype to, bool firstStartsParagraph) const;
    void appendParagraphBlocks(std::vector<TextBlock>& out, qsizetype from, qsizetype to, bool startsParagraph) const;

    QString m_text;
    std::vector<TextBlock> m_blocks;
    int m_paragraphCount = 1;
};

} // namespace tk
