/*
 * Checks the conversion between the 8-bit system code page, which is Windows-1252 here, and UTF-16
 * text. Table rows map single bytes both ways, then loops compare whole texts with
 * systemCodePageChar, which serves as the reference for each byte. The last case encodes
 * characters that the code page lacks. Decoding gives exactly one character for each byte, and the
 * loops depend on that when they index the text.
 */
#include "toolkit/rtl/SystemCodePage.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct CharRow {
    const char* name;
    unsigned char byte;
    char16_t character;
    friend void PrintTo(const CharRow& row, std::ostream* os) { *os << row.name; }
};

class SystemCodePageCharTest : public ::testing::TestWithParam<CharRow> { };

TEST_P(SystemCodePageCharTest, maps_the_byte_both_ways)
{
    const CharRow& row = GetParam();
    const char byte = static_cast<char>(row.byte);
    EXPECT_EQ(tk::fromSystemCodePage(QByteArrayView(&byte, 1)), QString(QChar(row.character)));
    EXPECT_EQ(tk::toSystemCodePage(QString(QChar(row.character))), QByteArray(1, byte));
}

// Bytes 0x80 to 0x9F are where Windows-1252 differs from Latin-1, so most rows lie there. The
// undefined 0x81 and 0x9D keep their number as a control character, and from 0xA0 up the byte
// equals the code point.
INSTANTIATE_TEST_SUITE_P(Windows1252, SystemCodePageCharTest, ::testing::Values(
    CharRow {"ascii_letter", 0x41, u'A'},
    CharRow {"euro_sign", 0x80, u'\u20AC'},
    CharRow {"low_quote", 0x82, u'\u201A'},
    CharRow {"ellipsis", 0x85, u'\u2026'},
    CharRow {"s_caron", 0x8A, u'\u0160'},
    CharRow {"left_double_quote", 0x93, u'\u201C'},
    CharRow {"en_dash", 0x96, u'\u2013'},
    CharRow {"trade_mark", 0x99, u'\u2122'},
    CharRow {"y_diaeresis", 0x9F, u'\u0178'},
    CharRow {"undefined_81_stays_a_control", 0x81, u'\u0081'},
    CharRow {"undefined_9d_stays_a_control", 0x9D, u'\u009D'},
    CharRow {"no_break_space", 0xA0, u'\u00A0'},
    CharRow {"e_acute", 0xE9, u'\u00E9'},
    CharRow {"n_tilde", 0xF1, u'\u00F1'},
    CharRow {"last_byte", 0xFF, u'\u00FF'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SystemCodePage, every_byte_decodes_to_one_character_and_encodes_back)
{
    QByteArray all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = tk::fromSystemCodePage(all);
    ASSERT_EQ(text.size(), 256);
    // Getting all 256 bytes back also proves that no two of them decode to the same character.
    EXPECT_EQ(tk::toSystemCodePage(text), all);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(text[b].unicode(), tk::systemCodePageChar(static_cast<unsigned char>(b))) << b;
}

// Short values and long texts are decoded by different means; every length gives each byte's
// own character, with bytes past ASCII anywhere in it.
TEST(SystemCodePage, texts_of_every_length_decode_byte_by_byte)
{
    for (int length = 0; length <= 80; ++length) {
        QByteArray bytes;
        // Every fifth byte lies past ASCII, the others are letters: index 4 gives 0x80 + 28 =
        // 0x9C, and index 19 gives 0x80 + 133 % 128 = 0x85.
        for (int i = 0; i < length; ++i)
            bytes.append(static_cast<char>(i % 5 == 4 ? 0x80 + (i * 7) % 128 : 'a' + i % 26));
        const QString text = tk::fromSystemCodePage(bytes);
        ASSERT_EQ(text.size(), length);
        for (int i = 0; i < length; ++i)
            ASSERT_EQ(text[i].unicode(), tk::systemCodePageChar(static_cast<unsigned char>(bytes[i]))) << length << " at " << i;
    }
}

TEST(SystemCodePage, decoding_keeps_nul_bytes)
{
    EXPECT_EQ(tk::fromSystemCodePage(QByteArrayView("a\0b", 3)), QStringView(u"a\u0000b", 3).toString());
}

TEST(SystemCodePage, a_character_it_cannot_hold_becomes_one_question_mark)
{
    EXPECT_EQ(tk::toSystemCodePage(u"Visualizar ficheros GPX"), QByteArray("Visualizar ficheros GPX"));
    EXPECT_EQ(tk::toSystemCodePage(u"Elevación"), QByteArray("Elevaci\xF3n"));
    EXPECT_EQ(tk::toSystemCodePage(u"\u0100x"), QByteArray("?x"));          // Latin A with macron
    EXPECT_EQ(tk::toSystemCodePage(u"\u0080"), QByteArray("?"));            // C1 control that 0x80 does not stand for
    EXPECT_EQ(tk::toSystemCodePage(u"a\U0001F6B4b"), QByteArray("a?b"));    // outside 16 bits: one "?", not two
    // A lone surrogate cannot be written as an escape in a literal, hence the arrays. The "b"
    // after it must survive and not be taken for the second half of a pair.
    const char16_t lone[] = {u'a', 0xD800, u'b'};
    EXPECT_EQ(tk::toSystemCodePage(QStringView(lone, 3)), QByteArray("a?b"));
    // Here the text ends right after a first half, so the encoder has no next unit to look at.
    const char16_t loneAtEnd[] = {u'a', 0xD83D};
    EXPECT_EQ(tk::toSystemCodePage(QStringView(loneAtEnd, 2)), QByteArray("a?"));
}

} // namespace
