// Visualizar ficheros GPX: a viewer for GPS track files.
#include "app/MainWindow.h"
#include "toolkit/app/Application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("visorgpx"));
    QApplication::setApplicationDisplayName(QStringLiteral("Visualizar ficheros GPX"));

    tk::TApplication& application = tk::TApplication::instance();
    application.initialize();
    application.createForm(Form4);
    return application.run();
}
