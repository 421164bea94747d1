// A small window that starts a real drag of one file when the left button is pressed in it, as
// a file manager does, and prints what the drop's target did with it. The drop test drives it
// with X input.
//
//   drag_source FILE X Y     the window lies at (X, Y), 160 x 160
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource final : public QWidget {
public:
    explicit DragSource(QString file)
        : m_file(std::move(file))
    {
        setWindowTitle(QStringLiteral("drag source"));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(m_file)});
        QDrag drag(this);
        drag.setMimeData(data);
        const Qt::DropAction done = drag.exec(Qt::CopyAction);
        std::printf("drop: %s\n", done == Qt::CopyAction ? "copied" : "refused");
        std::fflush(stdout);
        QApplication::quit();
    }

private:
    QString m_file;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: drag_source FILE X Y\n");
        return 2;
    }
    DragSource source(args[1]);
    source.setGeometry(args[2].toInt(), args[3].toInt(), 160, 160);
    source.show();
    return app.exec();
}
