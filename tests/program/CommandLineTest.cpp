// The viewer's command line: `visorgpx [FILE]` with a name or a file:// address, --help,
// --version, and misuse.
#include "app/CommandLine.h"

#include <QDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Action = CommandLine::Action;

// A null file or error means that the result must have none, not that the check is left out.
struct LineRow {
    const char* name;
    QStringList arguments; // after the program's name
    Action action;
    const char* file;  // expected full path ("{cwd}" stands for the current folder), or null
    const char* error; // a part of the expected error, or null
};

// GoogleTest finds this function by the argument's type and then shows the row's name instead of
// its raw bytes.
void PrintTo(const LineRow& row, std::ostream* os) { *os << row.name; }

// Help is expected even beside a file or an unknown option. In the file addresses %20 is a space
// and %C3%B1 is the UTF-8 form of ñ. The word -platformtheme has to be refused whole: read letter
// by letter it would reach an h, the short form of help.
const LineRow kLineRows[] = {
    {"no_arguments_start_bare", {}, Action::Run, nullptr, nullptr},
    {"name_is_taken_from_the_current_folder", {"track.gpx"}, Action::Run, "{cwd}/track.gpx", nullptr},
    {"full_name_is_kept", {"/data/rutas/track.txt"}, Action::Run, "/data/rutas/track.txt", nullptr},
    {"dots_in_the_name_are_resolved", {"/data/rutas/../track.gpx"}, Action::Run, "/data/track.gpx", nullptr},
    {"file_address_gives_its_decoded_path", {"file:///data/mi%20ruta%C3%B1.gpx"}, Action::Run, "/data/mi rutañ.gpx", nullptr},
    {"file_address_with_a_host_name_of_this_machine", {"file://localhost/data/track.gpx"}, Action::Run, "/data/track.gpx", nullptr},
    {"double_dash_makes_an_option_like_word_a_name", {"--", "--help"}, Action::Run, "{cwd}/--help", nullptr},
    {"long_help", {"--help"}, Action::Help, nullptr, nullptr},
    {"short_help", {"-h"}, Action::Help, nullptr, nullptr},
    {"long_version", {"--version"}, Action::Version, nullptr, nullptr},
    {"short_version", {"-v"}, Action::Version, nullptr, nullptr},
    {"help_wins_over_a_file", {"track.gpx", "--help"}, Action::Help, nullptr, nullptr},
    {"help_wins_over_an_unknown_option", {"--bogus", "--help"}, Action::Help, nullptr, nullptr},
    {"unknown_long_option_is_misuse", {"--bogus"}, Action::Misuse, nullptr, "opción desconocida «--bogus»"},
    {"unknown_letter_is_misuse", {"-x", "track.gpx"}, Action::Misuse, nullptr, "opción desconocida «-x»"},
    {"qt_option_word_is_never_read_as_letters", {"-platformtheme", "gtk3"}, Action::Misuse, nullptr, "platformtheme"},
    {"two_files_are_misuse", {"a.gpx", "b.gpx"}, Action::Misuse, nullptr, "un solo fichero"},
    {"web_address_is_misuse", {"https://example.org/track.gpx"}, Action::Misuse, nullptr, "ficheros locales"},
    {"file_address_of_another_machine_is_misuse", {"file://otra/track.gpx"}, Action::Misuse, nullptr, "fichero local"},
};

} // namespace

class CommandLineRead : public ::testing::TestWithParam<LineRow> {};

TEST_P(CommandLineRead, reads_the_file_or_the_request)
{
    const LineRow& row = GetParam();
    // The program's name takes the first place, as in a real argument list, and is not counted as
    // a file.
    const CommandLine line = readCommandLine(QStringList{QStringLiteral("visorgpx")} + row.arguments);
    EXPECT_EQ(line.action, row.action);
    if (row.file) {
        // The current folder is looked up at run time, so the rows hold wherever the test is
        // started.
        const QString expected = QString::fromUtf8(row.file).replace(QLatin1String("{cwd}"), QDir::currentPath());
        EXPECT_EQ(line.file.value_or(QStringLiteral("<none>")), expected);
    } else {
        // The message is evaluated only when the check fails, and then the optional does hold a
        // value.
        EXPECT_FALSE(line.file.has_value()) << line.file->toStdString();
    }
    if (row.error)
        EXPECT_TRUE(line.error.contains(QString::fromUtf8(row.error))) << line.error.toStdString();
    else
        EXPECT_TRUE(line.error.isEmpty()) << line.error.toStdString();
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique,
// which is why the rows are named this way.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineRead, ::testing::ValuesIn(kLineRows),
    [](const ::testing::TestParamInfo<LineRow>& info) { return std::string(info.param.name); });
