/*
 * Checks that a byte order mark at the start of the input picks the encoding and is then left out
 * of the decoded text. Each table row goes through byteOrderMark and through decodeText, so a
 * wrong choice and a wrong decoding show up apart. Input without a mark is read in the system code
 * page, which a separate test follows for UTF-16 bytes.
 */
#include "toolkit/rtl/TextDecoding.h"

#include "Bytes.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct DecodeRow {
    const char* name;
    QByteArray input;
    tk::TextEncoding encoding;
    // 3 for the UTF-8 mark, 2 for either UTF-16 mark, and 0 where there is no mark and decoding
    // starts at the first byte.
    qsizetype markLength;
    QString expected;
    friend void PrintTo(const DecodeRow& row, std::ostream* os) { *os << row.name; }
};

class DecodeTextTest : public ::testing::TestWithParam<DecodeRow> { };

TEST_P(DecodeTextTest, lets_the_byte_order_mark_choose_and_drops_it)
{
    const DecodeRow& row = GetParam();
    // The extra parentheses are needed: braces do not stop the preprocessor from splitting macro
    // arguments at the comma.
    EXPECT_EQ(tk::byteOrderMark(row.input), (tk::ByteOrderMark {row.encoding, row.markLength}));
    EXPECT_EQ(tk::decodeText(row.input), row.expected);
}

// In the surrogate row, 3D D8 B4 DE reads low byte first as D83D DEB4, which together are U+1F6B4.
// Half a mark is ordinary text, so EF BB "x" gives three characters.
INSTANTIATE_TEST_SUITE_P(Marks, DecodeTextTest, ::testing::Values(
    DecodeRow {"utf8_mark", bytes({0xEF, 0xBB, 0xBF, 'G', 0xC3, 0xA9}), tk::TextEncoding::Utf8, 3, QStringLiteral("G\u00E9")},
    DecodeRow {"utf16_little_endian_mark", bytes({0xFF, 0xFE, 'O', 0, 'k', 0, 0xAC, 0x20}), tk::TextEncoding::Utf16LittleEndian, 2, QStringLiteral("Ok\u20AC")},
    DecodeRow {"utf16_big_endian_mark", bytes({0xFE, 0xFF, 0, 'O', 0, 'k', 0x20, 0xAC}), tk::TextEncoding::Utf16BigEndian, 2, QStringLiteral("Ok\u20AC")},
    DecodeRow {"utf16_surrogate_pair", bytes({0xFF, 0xFE, 0x3D, 0xD8, 0xB4, 0xDE}), tk::TextEncoding::Utf16LittleEndian, 2, QStringLiteral("\U0001F6B4")},
    DecodeRow {"no_mark_is_the_system_code_page", bytes({'G', 0xC3, 0xA9, 0x80}), tk::TextEncoding::SystemCodePage, 0, QStringLiteral("G\u00C3\u00A9\u20AC")},
    DecodeRow {"half_a_utf8_mark_is_no_mark", bytes({0xEF, 0xBB, 'x'}), tk::TextEncoding::SystemCodePage, 0, QStringLiteral("\u00EF\u00BBx")},
    DecodeRow {"only_the_first_mark_is_dropped", bytes({0xEF, 0xBB, 0xBF, 0xEF, 0xBB, 0xBF, 'x'}), tk::TextEncoding::Utf8, 3, QStringLiteral("\uFEFFx")},
    DecodeRow {"odd_last_byte_of_utf16_is_dropped", bytes({0xFF, 0xFE, 'a', 0, 'b'}), tk::TextEncoding::Utf16LittleEndian, 2, QStringLiteral("a")},
    DecodeRow {"mark_alone_gives_empty_text", bytes({0xFE, 0xFF}), tk::TextEncoding::Utf16BigEndian, 2, QString()},
    DecodeRow {"malformed_utf8_is_replaced", bytes({0xEF, 0xBB, 0xBF, 'a', 0xFF, 'b'}), tk::TextEncoding::Utf8, 3, QStringLiteral("a\uFFFDb")},
    DecodeRow {"empty_input", QByteArray(), tk::TextEncoding::SystemCodePage, 0, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeText, utf16_without_a_mark_keeps_its_nul_bytes_as_characters)
{
    // Without a mark, UTF-16 text is read byte by byte, so every second character is a NUL;
    // the line reader then ends the text at the first of them.
    const QString text = tk::decodeText(bytes({'<', 0, 't', 0}));
    EXPECT_EQ(text, QStringView(u"<\u0000t\u0000", 4).toString());
}

TEST(DecodeText, decodes_a_large_utf16_text_whole)
{
    QByteArray input = bytes({0xFE, 0xFF});
    QString expected;
    for (int i = 0; i < 100000; ++i) {
        // The values run from 0x20 to 0xD01F and then start again, after 53248 characters. They
        // stay below the surrogates at 0xD800, so each unit is a whole character and the expected
        // text can be built one by one.
        const char16_t c = static_cast<char16_t>(0x20 + i % 0xD000);
        input.append(static_cast<char>(c >> 8));
        input.append(static_cast<char>(c & 0xFF));
        expected.append(QChar(c));
    }
    EXPECT_EQ(tk::decodeText(input), expected);
}

} // namespace
