/*
 * Shows modal message boxes and tells registered observers each box's text just before it opens,
 * since exec() returns only once the user has closed it.
 */
#include "toolkit/app/Dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <map>

namespace tk {

namespace {

std::map<int, MessageObserver>& observers()
{
    static std::map<int, MessageObserver> list;
    return list;
}

// Observers run in the order they were added, because ids count up and the map sorts by id; one
// removed during the round is still called from the copy.
void notify(const QString& text)
{
    // A copy: an observer may remove itself.
    const auto list = observers();
    for (const auto& [id, observer] : list)
        observer(text);
}

QString applicationTitle()
{
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

} // namespace

int addMessageObserver(MessageObserver observer)
{
    static int next = 1;
    observers().emplace(next, std::move(observer));
    return next++;
}

void removeMessageObserver(int id)
{
    observers().erase(id);
}

void showPlainMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    notify(text);
    box.exec();
}

void showErrorMessage(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The box needs its size settled before half its width and height can be taken off the
        // centre of the screen.
        box.adjustSize();
        const QRect area = screen->availableGeometry();
        box.move(area.center() - QPoint(box.width() / 2, box.height() / 2));
    }
    notify(text);
    box.exec();
}

} // namespace tk
