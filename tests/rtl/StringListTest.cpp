/*
 * Checks how a string list cuts text or bytes into lines and joins them back with CR LF. One table
 * of texts runs twice, through setText and through loadFromBytes, so both readings must cut alike.
 * Further cases cover the two halves of a line around "=", Windows-1252 decoding, and files that a
 * fixture writes to a temporary folder and loads again. The last group loads real GPX files and
 * compares the joined text with counts kept beside them; it is skipped where those files are not
 * there.
 */
#include "toolkit/rtl/Exception.h"
#include "toolkit/rtl/StringList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

QString chars(const char16_t* text, qsizetype size) { return QString(reinterpret_cast<const QChar*>(text), size); }

// Both split tests use these rows, and one of them turns the text into Latin-1 bytes first. Keep
// new rows to ASCII: a character past Latin-1 would be lost, and 0x80 to 0x9F mean other
// characters in Windows-1252.
struct SplitRow {
    const char* name;
    QString text;
    QStringList lines;
    // GoogleTest finds this through the argument's type and prints the row's name in a failure,
    // not the raw bytes of the struct.
    friend void PrintTo(const SplitRow& row, std::ostream* os) { *os << row.name; }
};

class StringListSplitTest : public ::testing::TestWithParam<SplitRow> { };

TEST_P(StringListSplitTest, cuts_text_into_lines)
{
    const SplitRow& row = GetParam();
    tk::StringList list;
    list.setText(row.text);
    EXPECT_EQ(list.lines(), row.lines);
}

// Bytes without a mark are cut by their own reading, not through setText: the same rules hold.
TEST_P(StringListSplitTest, cuts_bytes_in_the_system_code_page_alike)
{
    const SplitRow& row = GetParam();
    tk::StringList list;
    // The byte array carries its own length, so rows with a NUL reach the reader whole and the
    // reader itself has to stop there.
    list.loadFromBytes(row.text.toLatin1());
    EXPECT_EQ(list.lines(), row.lines);
}

// CR LF counts as one break, any other CR or LF as one of its own. In "a\r\r\nb" the first CR ends
// "a", the CR LF after it ends an empty line, and "b" is the last line without a break. The names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(LineBreaks, StringListSplitTest, ::testing::Values(
    SplitRow {"empty_text_gives_no_lines", QString(), {}},
    SplitRow {"text_without_break_is_one_line", QStringLiteral("abc"), {"abc"}},
    SplitRow {"crlf_ends_one_line", QStringLiteral("a\r\nb\r\n"), {"a", "b"}},
    SplitRow {"lone_lf_ends_one_line", QStringLiteral("a\nb"), {"a", "b"}},
    SplitRow {"lone_cr_ends_one_line", QStringLiteral("a\rb"), {"a", "b"}},
    SplitRow {"lf_cr_ends_one_and_starts_an_empty_one", QStringLiteral("a\n\rb"), {"a", "", "b"}},
    SplitRow {"final_break_adds_no_empty_line", QStringLiteral("a\n"), {"a"}},
    SplitRow {"two_final_breaks_add_one_empty_line", QStringLiteral("a\n\n"), {"a", ""}},
    SplitRow {"lone_break_is_one_empty_line", QStringLiteral("\r\n"), {""}},
    SplitRow {"cr_cr_lf_is_two_lines", QStringLiteral("a\r\r\nb"), {"a", "", "b"}},
    SplitRow {"empty_lines_in_between_are_kept", QStringLiteral("a\r\n\r\n\nb"), {"a", "", "", "b"}},
    SplitRow {"nul_ends_the_text", chars(u"a\nb\u0000c\nd", 7), {"a", "b"}},
    SplitRow {"nul_after_break_adds_nothing", chars(u"a\r\n\u0000b", 5), {"a"}},
    SplitRow {"nul_first_gives_no_lines", chars(u"\u0000abc", 4), {}},
    SplitRow {"tabs_and_spaces_belong_to_lines", QStringLiteral(" \tx \n"), {" \tx "}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StringList, text_ends_every_line_with_crlf)
{
    tk::StringList list;
    EXPECT_EQ(list.text(), QString());
    list.setText(u"<trkpt lat=\"1\">\n</trkpt>\rlast");
    EXPECT_EQ(list.text(), QStringLiteral("<trkpt lat=\"1\">\r\n</trkpt>\r\nlast\r\n"));
    // An appended empty line adds nothing but its own CR LF, so the text now ends in two breaks.
    list.append(QString());
    EXPECT_EQ(list.text(), QStringLiteral("<trkpt lat=\"1\">\r\n</trkpt>\r\nlast\r\n\r\n"));
}

TEST(StringList, reading_its_own_text_gives_the_same_lines)
{
    // The empty line at the end is the hard case: "y\r\n\r\n" must read back as "y" and "", which
    // works only because the last line gets a break too.
    const tk::StringList list(QList<QString> {"x=1", "", "  ", "y", ""});
    tk::StringList copy;
    copy.setText(list.text());
    EXPECT_EQ(copy, list);
}

// QString() in a half stands for null and empty alike, since Qt compares the two as equal.
struct NameValueRow {
    const char* name;
    QString line;
    QString nameHalf;
    QString valueHalf;
    friend void PrintTo(const NameValueRow& row, std::ostream* os) { *os << row.name; }
};

class StringListNameValueTest : public ::testing::TestWithParam<NameValueRow> { };

TEST_P(StringListNameValueTest, splits_at_the_first_equals_sign)
{
    const NameValueRow& row = GetParam();
    const tk::StringList list(QList<QString> {row.line});
    EXPECT_EQ(list.nameAt(0), row.nameHalf);
    EXPECT_EQ(list.valueAt(0), row.valueHalf);
}

// A line without "=" does not count as a bare name: "5" gives an empty name as well as an empty
// value. In "a=b=c" the cut is at index 1, and the second "=" stays in the value.
INSTANTIATE_TEST_SUITE_P(Halves, StringListNameValueTest, ::testing::Values(
    NameValueRow {"pair", QStringLiteral("-3.7=40.4"), QStringLiteral("-3.7"), QStringLiteral("40.4")},
    NameValueRow {"halves_are_not_trimmed", QStringLiteral(" 1 = 2 "), QStringLiteral(" 1 "), QStringLiteral(" 2 ")},
    NameValueRow {"further_equals_belong_to_the_value", QStringLiteral("a=b=c"), QStringLiteral("a"), QStringLiteral("b=c")},
    NameValueRow {"no_equals_gives_two_empty_halves", QStringLiteral("5"), QString(), QString()},
    NameValueRow {"empty_line_gives_two_empty_halves", QString(), QString(), QString()},
    NameValueRow {"leading_equals_gives_empty_name", QStringLiteral("=7"), QString(), QStringLiteral("7")},
    NameValueRow {"trailing_equals_gives_empty_value", QStringLiteral("7="), QStringLiteral("7"), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StringList, decodes_windows_1252_in_the_lines_that_hold_bytes_past_ascii)
{
    tk::StringList list;
    // Two lines are plain ASCII and two hold higher bytes, each ended by a different break, so
    // decoding and cutting are checked together. 0x81 has no character in Windows-1252 and comes
    // out as U+0081.
    list.loadFromBytes(QByteArray("plain\r\na\x80\x9F\xA0\xFF\nend\x81\rtail"));
    EXPECT_EQ(list.lines(), (QStringList {"plain", QStringView(u"a\u20AC\u0178\u00A0\u00FF").toString(), QStringView(u"end\u0081").toString(), "tail"}));
    EXPECT_EQ(list.text(), QStringView(u"plain\r\na\u20AC\u0178\u00A0\u00FF\r\nend\u0081\r\ntail\r\n").toString());
}

class StringListFileTest : public ::testing::Test {
protected:
    // Returns the full path of the new file. The QFile closes when it goes out of scope, so the
    // contents are on disk before the caller loads them.
    QString write(const QString& name, const QByteArray& contents)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    // Each test has its own fixture object and so its own folder, which is removed with it; file
    // names cannot clash between tests.
    QTemporaryDir m_dir;
};

TEST_F(StringListFileTest, decodes_by_the_mark_and_splits_the_decoded_text)
{
    // "Elevación\r\n1=2" in UTF-16 big-endian: the break must be found in the decoded text.
    QByteArray utf16("\xFE\xFF", 2);
    // The loop also visits the literal's closing NUL, which the test for 0 leaves out. The high
    // byte goes first, to match the FE FF mark: U+00F3 is written as 00 F3.
    for (const char16_t c : u"Elevaci\u00F3n\r\n1=2")
        if (c != 0)
            utf16.append(static_cast<char>(c >> 8)).append(static_cast<char>(c & 0xFF));
    tk::StringList list;
    list.loadFromFile(write("utf16.txt", utf16));
    EXPECT_EQ(list.lines(), (QStringList {"Elevaci\u00F3n", "1=2"}));

    // The same list is loaded again, so this also shows that a load replaces the earlier lines
    // instead of adding to them.
    list.loadFromFile(write("ansi.txt", QByteArray("Elevaci\xF3n\n\x80", 11)));
    EXPECT_EQ(list.lines(), (QStringList {"Elevaci\u00F3n", "\u20AC"}));
}

TEST_F(StringListFileTest, utf16_file_without_mark_ends_at_its_first_nul)
{
    // The length 14 is needed because the literal is full of NULs; without it the array would end
    // after "<" and the test would prove nothing.
    const QByteArray utf16le("<\0t\0r\0k\0p\0t\0 \0", 14);
    tk::StringList list;
    list.loadFromFile(write("nomark.gpx", utf16le));
    EXPECT_EQ(list.lines(), (QStringList {"<"}));
}

TEST_F(StringListFileTest, empty_file_gives_no_lines)
{
    // The list starts with a line in it, so an empty result shows that the load cleared it.
    tk::StringList list(QList<QString> {"old"});
    list.loadFromFile(write("empty.gpx", QByteArray()));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.text(), QString());
}

TEST_F(StringListFileTest, a_file_that_cannot_be_opened_leaves_the_lines_as_they_were)
{
    tk::StringList list(QList<QString> {"old"});
    const QString missing = m_dir.filePath("missing.gpx");
    // The open has to fail before the old lines are dropped; a caller that catches the exception
    // keeps what it had.
    EXPECT_THROW(list.loadFromFile(missing), tk::EFOpenError);
    EXPECT_EQ(list.lines(), (QStringList {"old"}));
}

// Each file of the shared corpus must come through reading whole: as many "<trkpt " in the
// joined text as its source list counts in the raw bytes, and no line break but CR LF left.
TEST(StringListRealFiles, keeps_every_track_point_of_the_corpus)
{
    const QDir corpus(QStringLiteral(REALGPX_DIR));
    QFile sources(corpus.filePath("SOURCES.md"));
    if (!sources.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the shared GPX corpus is not beside the project";

    int files = 0;
    // A table row starts with "|", so cells[0] is empty and the first column is cells[1]. The size
    // is tested before any cell is read, and the ".gpx" test passes over headings and prose.
    for (const QByteArray& row : sources.readAll().split('\n')) {
        const QList<QByteArray> cells = row.split('|');
        if (cells.size() < 8 || !cells[1].trimmed().endsWith(".gpx"))
            continue;
        const QString name = QString::fromUtf8(cells[1].trimmed());
        bool ok = false;
        const int expected = cells[6].trimmed().toInt(&ok);
        // toInt gives 0 for text that is no number, which could pass for a real count; the flag
        // tells the two apart.
        ASSERT_TRUE(ok) << name.toStdString();

        tk::StringList list;
        list.loadFromFile(corpus.filePath(name));
        const QString text = list.text();
        EXPECT_EQ(text.count(QStringLiteral("<trkpt ")), expected) << name.toStdString();
        // Each line adds one CR and one LF. When the CRs, the LFs and the CR LF pairs all number
        // the same as the lines, no lone CR or LF can be left.
        EXPECT_EQ(text.count(u'\r'), list.count()) << name.toStdString();
        EXPECT_EQ(text.count(u'\n'), list.count()) << name.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("\r\n")), list.count()) << name.toStdString();
        EXPECT_FALSE(text.contains(QChar(0xFEFF))) << name.toStdString();
        ++files;
    }
    // Without a lower limit, a change in the table's layout could make the loop skip every row and
    // the test would still pass.
    EXPECT_GE(files, 30);
}

TEST(StringListRealFiles, drops_the_utf8_mark_of_a_marked_file)
{
    tk::StringList list;
    const QString path = QDir(QStringLiteral(REALGPX_DIR)).filePath("gpxpy__unicode_with_bom.gpx");
    if (!QFile::exists(path))
        GTEST_SKIP() << "the shared GPX corpus is not beside the project";
    list.loadFromFile(path);
    ASSERT_EQ(list.count(), 19);
    // Had the mark been kept, it would stand before "<?xml" and this comparison would fail.
    EXPECT_EQ(list.at(0), QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    EXPECT_EQ(list.at(18), QStringLiteral("</gpx>"));
}

TEST(StringListRealFiles, reads_unmarked_utf8_in_the_system_code_page)
{
    // The file is UTF-8 without a mark, so its "ß" (C3 9F) reads as the two Windows-1252
    // characters "Ã" and "Ÿ", as it would where the track files come from; the file's own
    // encoding declaration is not looked at.
    tk::StringList list;
    const QString path = QDir(QStringLiteral(REALGPX_DIR)).filePath("agp__wadlbeisserExport.gpx");
    if (!QFile::exists(path))
        GTEST_SKIP() << "the shared GPX corpus is not beside the project";
    list.loadFromFile(path);
    EXPECT_TRUE(list.text().contains(QStringLiteral("creator=\"Wadlbei\u00C3\u0178er - www.wadlbeisser.org\"")));
}

} // namespace
