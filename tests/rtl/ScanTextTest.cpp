// A file held as 8-bit text for a scan must read exactly as the string list reads the same
// bytes: the scan's bytes, decoded whole, are the list's joined text (which adds the CR LF
// after a last line that has none), and a piece decodes as it stands in that joined text.
#include "toolkit/rtl/ScanText.h"
#include "toolkit/rtl/StringList.h"

#include "Bytes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ScanRow {
    const char* name;
    QByteArray input;
    std::string scanned; // the bytes the scan runs over
    bool utf8;
    friend void PrintTo(const ScanRow& row, std::ostream* os) { *os << row.name; }
};

class ScanTextRows : public ::testing::TestWithParam<ScanRow> {};

TEST_P(ScanTextRows, reads_as_the_string_list_reads_the_same_bytes)
{
    const ScanRow& row = GetParam();
    const tk::ScanText scan = tk::ScanText::fromBytes(row.input);
    EXPECT_EQ(std::string(scan.text()), row.scanned);
    EXPECT_EQ(scan.isUtf8(), row.utf8);

    tk::StringList lines;
    lines.loadFromBytes(row.input);
    QString decoded;
    scan.decode(scan.text(), decoded);
    if (!decoded.isEmpty() && !decoded.endsWith(QStringLiteral("\r\n")))
        decoded += QStringLiteral("\r\n");
    EXPECT_EQ(decoded, lines.text());
}

INSTANTIATE_TEST_SUITE_P(Files, ScanTextRows, ::testing::Values(
    ScanRow {"no_mark_is_the_system_code_page_as_it_is", bytes({'a', 0xE9, 0x80, '\r', '\n', 'b'}), "a\xE9\x80\r\nb", false},
    ScanRow {"utf8_mark_is_dropped", bytes({0xEF, 0xBB, 0xBF, 'G', 0xC3, 0xA9}), "G\xC3\xA9", true},
    ScanRow {"second_utf8_mark_stays", bytes({0xEF, 0xBB, 0xBF, 0xEF, 0xBB, 0xBF, 'x'}), "\xEF\xBB\xBFx", true},
    ScanRow {"malformed_utf8_stays_as_bytes", bytes({0xEF, 0xBB, 0xBF, 0xC3, '<', 0xFF, '>'}), "\xC3<\xFF>", true},
    ScanRow {"utf16_little_endian_becomes_utf8", bytes({0xFF, 0xFE, 'O', 0, 0xAC, 0x20, '\n', 0}), "O\xE2\x82\xAC\n", true},
    ScanRow {"utf16_big_endian_becomes_utf8", bytes({0xFE, 0xFF, 0, 'O', 0xD8, 0x3D, 0xDE, 0xB4}), "O\xF0\x9F\x9A\xB4", true},
    ScanRow {"nul_ends_the_text", bytes({'a', 'b', 0, 'c'}), "ab", false},
    ScanRow {"nul_ends_utf16_text", bytes({0xFF, 0xFE, 'a', 0, 0, 0, 'c', 0}), "a", true},
    ScanRow {"line_breaks_stay_as_written", QByteArray("a\nb\rc\n\rd\r\n"), "a\nb\rc\n\rd\r\n", false},
    ScanRow {"empty_file", QByteArray(), "", false}),
    [](const ::testing::TestParamInfo<ScanRow>& info) { return std::string(info.param.name); });

struct PieceRow {
    const char* name;
    const char* piece;
    QString decoded;
    friend void PrintTo(const PieceRow& row, std::ostream* os) { *os << row.name; }
};

class ScanTextPieces : public ::testing::TestWithParam<PieceRow> {};

TEST_P(ScanTextPieces, piece_decodes_with_the_joined_texts_line_breaks)
{
    const tk::ScanText scan = tk::ScanText::fromBytes(QByteArray(GetParam().piece));
    QString decoded = QStringLiteral("storage that is reused");
    scan.decode(scan.text(), decoded);
    EXPECT_EQ(decoded, GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(Pieces, ScanTextPieces, ::testing::Values(
    PieceRow {"cr_lf_is_one_break", "1\r\n2", QStringLiteral("1\r\n2")},
    PieceRow {"lone_lf_is_one_break", "1\n2", QStringLiteral("1\r\n2")},
    PieceRow {"lone_cr_is_one_break", "1\r2", QStringLiteral("1\r\n2")},
    PieceRow {"lf_cr_is_two_breaks", "1\n\r2", QStringLiteral("1\r\n\r\n2")},
    PieceRow {"cr_cr_lf_is_two_breaks", "1\r\r\n2", QStringLiteral("1\r\n\r\n2")},
    PieceRow {"no_break", "\t12.5 ", QStringLiteral("\t12.5 ")},
    PieceRow {"empty_piece", "", QString()}),
    [](const ::testing::TestParamInfo<PieceRow>& info) { return std::string(info.param.name); });

// Released, a text is empty; a large one is given back in pieces with a call between every two
// and a small one at once.
TEST(ScanTextRelease, empties_the_text_with_a_call_between_pieces)
{
    const struct {
        const char* name;
        qsizetype size;
        bool shared;
        int calls;
    } rows[] = {
        {"small", 1000, false, 0},
        {"two_and_a_half_pieces", tk::kScanTextReleasePiece * 5 / 2, false, 2},
        {"held_elsewhere_too_is_left_whole", tk::kScanTextReleasePiece * 5 / 2, true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray bytes(row.size, 'x');
        const QByteArray other = row.shared ? bytes : QByteArray();
        tk::ScanText text = tk::ScanText::fromBytes(std::move(bytes));
        ASSERT_EQ(text.text().size(), static_cast<size_t>(row.size));
        int calls = 0;
        text.release([&] { ++calls; });
        EXPECT_TRUE(text.text().empty());
        EXPECT_EQ(calls, row.calls);
        if (row.shared) {
            EXPECT_EQ(other, QByteArray(row.size, 'x')) << "the other holder's bytes are untouched";
        }
    }
}

// A scan that moves on gives back what it passed: whole pieces only, once the offset has passed
// one, never from bytes held elsewhere too; the rest reads as before, and after it the text is
// released as always.
TEST(ScanTextGiveBack, gives_back_whole_pieces_before_the_offset_and_keeps_the_rest)
{
    const qsizetype piece = tk::kScanTextReleasePiece;
    const struct {
        const char* name;
        qsizetype offsets[2]; // given back before these, one after the other
        bool shared;
        bool givesBack;
        int releaseCalls; // the release passes over what was given back
    } rows[] = {
        {"less_than_a_piece_stays", {piece / 2, piece - 1}, false, false, 2},
        {"past_a_piece_then_near_the_end", {piece * 5 / 4, piece * 3 - 1}, false, true, 0},
        {"held_elsewhere_too_stays", {piece * 2, piece * 2 + 12345}, true, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray bytes(piece * 3, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>('a' + i % 23);
        const QByteArray original(bytes.constData(), bytes.size()); // a copy of its own
        const QByteArray other = row.shared ? bytes : QByteArray();
        tk::ScanText text = tk::ScanText::fromBytes(std::move(bytes));
        qsizetype before = 0;
        for (const qsizetype offset : row.offsets) {
            text.giveBackBefore(offset);
            const qsizetype given = text.givenBack();
            EXPECT_GE(given, before);
            EXPECT_LE(given, offset);
            before = given;
        }
        const qsizetype given = text.givenBack();
        const std::string_view all = text.text();
        ASSERT_EQ(all.size(), static_cast<size_t>(original.size()));
        EXPECT_TRUE(all.substr(static_cast<size_t>(given)) == std::string_view(original.constData() + given, static_cast<size_t>(original.size() - given)))
            << "the text after the part given back reads as before";
        if (!row.givesBack) {
            EXPECT_EQ(given, 0);
        } else {
            // What stays held before the last offset is less than a piece and a large page.
            EXPECT_GT(given, row.offsets[1] - piece - qsizetype(2 << 20));
#ifdef Q_OS_LINUX
            const std::string_view last = all.substr(static_cast<size_t>(given - piece), static_cast<size_t>(piece));
            EXPECT_EQ(last.find_first_not_of('\0'), std::string_view::npos) << "the memory given back reads as zeros";
#endif
        }
        if (row.shared) {
            EXPECT_EQ(other, original) << "the other holder's bytes are untouched";
        }
        int calls = 0;
        text.release([&] { ++calls; });
        EXPECT_TRUE(text.text().empty());
        EXPECT_EQ(text.givenBack(), 0);
        EXPECT_EQ(calls, row.releaseCalls);
    }
}

} // namespace
