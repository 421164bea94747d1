/*
 * Answers modal dialogs from a timer: a dialog's own event loop keeps delivering ticks while the
 * code that opened it is blocked, so poll() can close it from inside. Choose an answer before the
 * dialog opens; it serves one file dialog. Message texts arrive separately, through an observer.
 */
#include "tools/harness/DialogAnswerer.h"

#include "toolkit/app/Dialogs.h"

#include <QApplication>
#include <QAbstractButton>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

#include <utility>

DialogAnswerer::DialogAnswerer()
{
    m_observer = tk::addMessageObserver([this](const QString& text) { m_messages.append(text); });
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

DialogAnswerer::~DialogAnswerer()
{
    // The observer captures this, so it must not outlive the object.
    tk::removeMessageObserver(m_observer);
}

void DialogAnswerer::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        box->done(QMessageBox::Ok);
        return;
    }
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        ++m_fileDialogs;
        m_fileDialogTexts.clear();
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            m_fileDialogTexts.append(label->text());
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            m_fileDialogTexts.append(button->text());
        // Taken out before answering, so a name serves one dialog; with nothing chosen, the dialog
        // is cancelled.
        const std::optional<QString> answer = m_next;
        m_next.reset();
        if (std::exchange(m_acceptAsShown, false)) {
            // Enter on the focused name box, as a user confirms what the dialog shows.
            QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        } else if (answer && !answer->isEmpty()) {
            dialog->selectFile(*answer);
            // QFileDialog declares accept() protected; through QDialog it is public, and being
            // virtual still runs the file dialog's version.
            static_cast<QDialog*>(dialog)->accept(); // the dialog's own accept, as its Open button does
        } else {
            dialog->reject();
        }
    }
}
