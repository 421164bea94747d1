#pragma once

#include <QElapsedTimer>
#include <QRegion>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace tk {

class TForm;

// The native window of a form: one Qt widget that paints the form's control tree and hands
// input, size changes and close requests to the form. Every call into the form is guarded, so
// an exception from a handler goes to the application's display and never unwinds through Qt.
class WindowHost final : public QWidget {
public:
    explicit WindowHost(TForm& form);
    ~WindowHost() override;

    // Asks for a part of the client area to be painted again. Requests are gathered and
    // painted at most once per display frame, and so that painting takes at most a fifth of
    // the time.
    void requestUpdate(const QRect& rect);
    // Paints everything requested so far at once.
    void flushUpdates();
    // Keeps Qt's own resize and move reports from reaching the form (while the form itself
    // changes the native size).
    void setSuppressGeometryEvents(bool suppress) { m_suppressGeometry = suppress; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void updateCursor(QPointF clientPoint);
    void scheduleFlush();
    // Accepts a drag (or a drop) exactly when the form takes what it carries; hands the files
    // of an accepted drop to the form.
    bool answerDrag(QDropEvent& event);

    TForm& m_form;
    QRegion m_pending;
    QTimer m_frameTimer;
    QElapsedTimer m_sinceLastPaint;
    // How long the last paint took, in microseconds.
    qint64 m_lastPaintUs = 0;
    bool m_suppressGeometry = false;
    QList<QUrl> m_dragUrls; // what the drag under way carried when last answered
};

} // namespace tk
