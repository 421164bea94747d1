// The least a Qt program showing one window does: the baseline of the viewer's start-up time
// (scripts/bench_startup.sh ends both after their first frame). With --text the window also
// shows one line of text, so that the baseline pays for the font database as the viewer does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Visualizar ficheros GPX"));
    window.resize(888, 616);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        auto* label = new QLabel(QStringLiteral("Visualizar ficheros GPX"), &window);
        label->move(8, 8);
    }
    window.show();
    return QApplication::exec();
}
