#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>

// Answers the dialogs the window opens, as a user would: the next open-file dialog with a
// chosen name (or a cancel), every message box with OK. It records the text of every message
// box shown. The dialogs are real and modal; this only finds them and presses their buttons.
class DialogAnswerer {
public:
    DialogAnswerer();
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    // The next file dialog gets this name typed in and accepted.
    void chooseFile(const QString& fileName) { m_next = fileName; }
    // The next file dialog is cancelled.
    void cancelNextDialog() { m_next = QString(); }
    // The next file dialog gets Enter pressed on whatever it offers, nothing typed.
    void acceptNextAsShown() { m_next.reset(); m_acceptAsShown = true; }
    [[nodiscard]] const QStringList& messages() const { return m_messages; }
    [[nodiscard]] int fileDialogsAnswered() const { return m_fileDialogs; }
    // What the last file dialog showed before it was answered: its labels and buttons.
    [[nodiscard]] const QStringList& fileDialogTexts() const { return m_fileDialogTexts; }

private:
    void poll();

    QTimer m_timer;
    std::optional<QString> m_next; // empty text: cancel
    bool m_acceptAsShown = false;
    QStringList m_messages;
    QStringList m_fileDialogTexts;
    int m_observer = 0;
    int m_fileDialogs = 0;
};
