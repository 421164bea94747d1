// Visualizar ficheros GPX: a viewer for GPS track files.
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/ProgramIcon.h"
#include "app/QtTranslations.h"
#include "app/ReadingAhead.h"
#include "resources/ProgramResources.h"
#include "toolkit/app/Application.h"
#include "toolkit/rtl/FilePaths.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

// Answers a request for the usage or the version; false when the line asks for neither.
bool answered(const CommandLine& line)
{
    if (line.action == CommandLine::Action::Help)
        std::fputs(qPrintable(usageText()), stdout);
    else if (line.action == CommandLine::Action::Version)
        std::fputs(qPrintable(versionText()), stdout);
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Help and version need no display, so they are answered before Qt connects to one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (answered(readCommandLine(arguments)))
        return 0;

    // Read while Qt connects to the display; the window's building needs them.
    const ReadingAhead reading(readProgramStylesAhead());
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("visorgpx"));
    QApplication::setApplicationDisplayName(QStringLiteral("Visualizar ficheros GPX"));
    QApplication::setApplicationVersion(QStringLiteral(VISORGPX_VERSION));
    // The desktop entry's name, by which Wayland desktops find the window's icon.
    QApplication::setDesktopFileName(QStringLiteral("visorgpx"));

    // Qt has taken its own options out of the list; what is left is ours.
    const CommandLine line = readCommandLine(QApplication::arguments());
    if (line.action == CommandLine::Action::Misuse) {
        std::fprintf(stderr, "visorgpx: %s\n%s", qPrintable(line.error), qPrintable(usageText()));
        return tk::TApplication::exitCode(2);
    }
    if (answered(line))
        return tk::TApplication::exitCode(0);

    QIcon icon = builtInProgramIcon();
    if (icon.isNull())
        icon = programIcon(tk::fileFolder(tk::executablePath()));
    QApplication::setWindowIcon(icon);
    installSpanishQtTexts(qtApp);

    tk::TApplication& application = tk::TApplication::instance();
    application.initialize();
    application.createForm(Form4);
    if (line.file) {
        // Runs once the loop runs, with the window created and shown.
        QTimer::singleShot(0, [file = *line.file] {
            if (Form4)
                tk::TApplication::guarded([&] { Form4->openTrackFile(file); });
        });
    }
    return tk::TApplication::exitCode(application.run());
}
