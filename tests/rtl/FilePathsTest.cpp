/*
 * Tests how a path is split into folder and extension, whether a file exists, and where the
 * running program lies. The split is checked against a table of paths that need not exist, the
 * existence check against real files and links in a temporary folder. The last test joins both
 * sides: the folder split off the program's path, plus its file name, must give that path back.
 */
#include "toolkit/rtl/FilePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The extension keeps its dot and the folder its last separator, so both can be joined back
// unchanged. A dot counts only after the last separator: "/t/v1.2/ruta" has no extension.
struct PathRow {
    const char* name;
    const char16_t* path;
    const char16_t* extension;
    const char16_t* folder;
    friend void PrintTo(const PathRow& row, std::ostream* os) { *os << row.name; }
};

class FilePathsTest : public ::testing::TestWithParam<PathRow> { };

TEST_P(FilePathsTest, takes_the_name_apart_at_the_last_dot_and_separator)
{
    const PathRow& row = GetParam();
    EXPECT_EQ(tk::fileExtension(row.path), QString::fromUtf16(row.extension));
    EXPECT_EQ(tk::fileFolder(row.path), QString::fromUtf16(row.folder));
}

INSTANTIATE_TEST_SUITE_P(Names, FilePathsTest, ::testing::Values(
    PathRow {"plain", u"/home/ana/Samples/ruta.gpx", u".gpx", u"/home/ana/Samples/"},
    PathRow {"letter_case_is_kept", u"/tracks/RUTA.Txt", u".Txt", u"/tracks/"},
    PathRow {"last_dot_counts", u"/t/ruta.2024.gpx", u".gpx", u"/t/"},
    PathRow {"dot_in_folder_only", u"/t/v1.2/ruta", u"", u"/t/v1.2/"},
    PathRow {"trailing_dot", u"/t/ruta.", u".", u"/t/"},
    PathRow {"hidden_file_is_all_extension", u"/t/.txt", u".txt", u"/t/"},
    PathRow {"bare_name", u"ruta.txt", u".txt", u""},
    PathRow {"no_dot_at_all", u"ruta", u"", u""},
    PathRow {"folder_ends_in_separator", u"/t/Samples/", u"", u"/t/Samples/"},
    PathRow {"empty", u"", u"", u""}
#ifndef Q_OS_WIN
    , PathRow {"backslash_is_part_of_a_unix_name", u"/t/a.b\\ruta", u".b\\ruta", u"/t/"}
#endif
    ),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileExists, is_true_for_files_and_links_to_files_only)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("ruta.gpx");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_TRUE(tk::fileExists(file));
    EXPECT_FALSE(tk::fileExists(dir.path()));
    EXPECT_FALSE(tk::fileExists(dir.filePath("otra.gpx")));
    EXPECT_FALSE(tk::fileExists(QString()));
#ifdef Q_OS_UNIX
    ASSERT_TRUE(QFile::link(file, dir.filePath("link.gpx")));
    // A symbolic link can be made to a target that does not exist. The check has to follow the
    // link, as the link itself is there in both cases.
    ASSERT_TRUE(QFile::link(dir.filePath("gone.gpx"), dir.filePath("dangling.gpx")));
    EXPECT_TRUE(tk::fileExists(dir.filePath("link.gpx")));
    EXPECT_FALSE(tk::fileExists(dir.filePath("dangling.gpx")));
#endif
}

TEST(ExecutablePath, names_the_running_test_program)
{
    const QString path = tk::executablePath();
    const QFileInfo info(path);
    EXPECT_TRUE(info.isAbsolute()) << path.toStdString();
    EXPECT_TRUE(info.isFile()) << path.toStdString();
    // Canonical paths have links resolved, so two spellings of the same program file compare
    // equal.
    EXPECT_EQ(info.canonicalFilePath(), QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    EXPECT_EQ(tk::fileFolder(path) + info.fileName(), path);
}

static_assert(tk::isPathDelimiter(tk::pathSeparator()));

} // namespace
