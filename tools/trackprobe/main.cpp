// trackprobe: drives the real viewer window offscreen and prints what a user would see.
//
//   trackprobe [--locale NAME] [--size WxH] ACTION...
//     --load FILE   press "Cargar GPX" and answer the file dialog with FILE
//     --cancel      press "Cargar GPX" and cancel the dialog
//     --click NAME  click the named control
//     --set NAME=V  set a slider's or the spin box's value through the control
//     --hover NAME  move the mouse over the named control;  --leave  move it away
//     --key KEYS    press keys with their modifiers through the window's shortcuts (Ctrl+O)
//     --wait MS     let the event loop run for MS milliseconds
//     --png FILE    render the client area to a PNG
//     --dump        print the window's state as one line of JSON
#include "ProbeDriver.h"

#include "app/MainWindow.h"
#include "toolkit/app/Application.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

int usage(const char* message)
{
    std::fprintf(stderr, "trackprobe: %s\nusage: trackprobe [--locale NAME] [--size WxH] ACTION...\n", message);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // The locale must be in the environment before Qt reads the system locale.
    QString size;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--locale") {
            const std::string name = std::string(argv[i + 1]) + ".UTF-8";
            setenv("LC_ALL", name.c_str(), 1);
            setenv("LANG", name.c_str(), 1);
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("visorgpx"));

    tk::TApplication& application = tk::TApplication::instance();
    application.initialize();
    TForm4* form = nullptr;
    try {
        form = new TForm4(&application);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trackprobe: the window could not be created: %s\n", e.what());
        return 1;
    }
    application.setMainForm(form);
    form->show();
    QApplication::processEvents();

    ProbeDriver driver(*form);
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& action = args[i];
        const bool takesArgument = action != QLatin1String("--cancel") && action != QLatin1String("--dump")
            && action != QLatin1String("--leave");
        QString argument;
        if (takesArgument) {
            if (i + 1 >= args.size())
                return usage(qPrintable(QStringLiteral("%1 needs an argument").arg(action)));
            argument = args[++i];
        }
        if (action == QLatin1String("--locale"))
            continue;
        if (action == QLatin1String("--size")) {
            const QStringList wh = argument.split(QLatin1Char('x'));
            if (wh.size() != 2)
                return usage("--size takes WxH");
            form->setClientSize(wh[0].toInt(), wh[1].toInt());
            QApplication::processEvents();
            continue;
        }
        QString error;
        if (!driver.run(action, argument, error))
            return usage(qPrintable(error));
        if (action == QLatin1String("--dump")) {
            std::fputs(driver.dump().c_str(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        }
    }
    delete form;
    return tk::TApplication::exitCode(0);
}
