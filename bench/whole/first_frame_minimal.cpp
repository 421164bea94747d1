// The least a Qt program showing one window does: the baseline of the viewer's start-up time
// (scripts/bench_startup.sh ends both after their first frame).
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Visualizar ficheros GPX"));
    window.resize(888, 616);
    window.show();
    return QApplication::exec();
}
