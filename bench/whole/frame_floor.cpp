// The floor of showing frames: a plain Qt window of the viewer's size that paints a whole new
// picture of itself on every tick of a 30 ms timer, the way the spinning scene does, but with
// pictures made beforehand. What this costs, any program showing those frames pays.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <array>

namespace {

class FloorWindow final : public QWidget {
public:
    FloorWindow()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setWindowTitle(QStringLiteral("frame floor"));
        resize(888, 616);
        for (std::size_t i = 0; i < m_frames.size(); ++i) {
            m_frames[i] = QImage(size(), QImage::Format_ARGB32_Premultiplied);
            m_frames[i].fill(QColor(0x69, 0x69, 0x69));
            QPainter p(&m_frames[i]);
            p.fillRect(QRect(100 + int(i) * 40, 100, 300, 300), Qt::red);
        }
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_next = (m_next + 1) % m_frames.size();
            update();
        });
        m_timer.start(30);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_frames[m_next]);
    }

private:
    std::array<QImage, 4> m_frames;
    std::size_t m_next = 0;
    QTimer m_timer;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FloorWindow window;
    window.show();
    return QApplication::exec();
}
