#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks of the viewer: `visorgpx [FILE]`, where FILE is a track file's
// name or a file:// address, as desktops hand it over; or the usage or the version.
struct CommandLine {
    enum class Action { Run, Help, Version, Misuse };
    Action action = Action::Run;
    // The track to load as soon as the window is shown: a full local path, maybe of no file.
    std::optional<QString> file;
    // What was wrong with the command line, for Misuse.
    QString error;
};

// Reads the arguments (the program's name first). A request for help or the version wins over
// anything else, so it is answered even before Qt has taken its own options (-platform,
// -style, ...) out of the list; only once Qt has done so do unknown options mean misuse.
[[nodiscard]] CommandLine readCommandLine(const QStringList& arguments);

// The short usage text, and the version line.
[[nodiscard]] QString usageText();
[[nodiscard]] QString versionText();
