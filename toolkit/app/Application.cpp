#include "toolkit/app/Application.h"

#include "toolkit/app/Dialogs.h"
#include "toolkit/app/Form.h"
#include "toolkit/animation/AnimationClock.h"
#include "toolkit/app/Registration.h"
#include "toolkit/rtl/Exception.h"

#include <QApplication>
#include <QSettings>

#include <cstdio>
#include <cstdlib>

namespace tk {

namespace {
TApplication* g_application = nullptr;

// Programs on this toolkit write nothing and keep no settings, but some of Qt's own widgets
// keep theirs: the file dialog writes its history, sidebar and view to QtProject.conf in the
// user's configuration folder whenever one closes. Their settings place is moved into the
// program's resources, which are read only: Qt finds nothing there to read and no place to
// write (the folder cannot be made, so not even a lock or temporary file is created). The
// open dialog keeps its state in memory for the run instead (TOpenDialog).
void keepQtSettingsOffDisk()
{
    const QString nowhere = QStringLiteral(":/qt-settings-kept-in-memory");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, nowhere);
        QSettings::setPath(format, QSettings::SystemScope, nowhere);
    }
}

} // namespace

TApplication::TApplication()
{
    if (!g_application)
        g_application = this;
}

TApplication::~TApplication()
{
    destroyComponents();
    if (g_application == this)
        g_application = nullptr;
}

TApplication& TApplication::instance()
{
    if (!g_application)
        g_application = new TApplication(); // lives as long as the process
    return *g_application;
}

void TApplication::initialize()
{
    keepQtSettingsOffDisk();
    // The windows' layouts are stored and absolute: they never mirror, whatever a "-reverse"
    // option or a translation asks. Set once here, so the windows, the surfaces they paint
    // off screen and their controls all read left-to-right.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    registerToolkitClasses();
    // Animation ticks are messages of the loop too: a failure there is shown like any other.
    AnimationClock::setExceptionHandler([this](std::exception_ptr e) { handleException(e); });
}

int TApplication::run()
{
    auto requests = std::move(m_requests);
    m_requests.clear();
    for (auto& create : requests) {
        TForm* form = create();
        if (!m_mainForm)
            m_mainForm = form;
    }
    if (!m_mainForm || m_terminated)
        return 0;
    m_mainForm->show();
    m_running = true;
    int code = 0;
    if (!m_terminated)
        code = QApplication::exec();
    m_running = false;
    return code;
}

void TApplication::terminate()
{
    m_terminated = true;
    // Only a running loop is asked to end: asked outside run(), Qt would make every later
    // modal loop (a dialog) return at once.
    if (m_running)
        QCoreApplication::exit(0);
}

int TApplication::exitCode(int code)
{
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(code);
    }
    return code;
}

void TApplication::processMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString TApplication::displayText(const Exception& e)
{
    QString text = e.baseException().message();
    if (!text.isEmpty() && text.back().unicode() > u'.')
        text += QLatin1Char('.');
    return text;
}

void TApplication::handleException(std::exception_ptr ptr)
{
    try {
        std::rethrow_exception(ptr);
    } catch (const EAbort&) {
        return;
    } catch (const Exception& e) {
        if (dynamic_cast<const EAbort*>(&e.baseException()))
            return;
        showPlainMessage(displayText(e));
    } catch (const std::exception& e) {
        showPlainMessage(displayText(Exception(QString::fromLocal8Bit(e.what()))));
    } catch (...) {
        showPlainMessage(displayText(Exception(QStringLiteral("Unknown error"))));
    }
}

} // namespace tk
