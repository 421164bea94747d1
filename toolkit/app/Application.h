#pragma once

#include "toolkit/core/Component.h"

#include <exception>
#include <functional>
#include <vector>

namespace tk {

class Exception;
class TForm;

// The application object: creates the requested windows, runs the message loop until
// termination is requested and shows exceptions that escape event handlers.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TApplication"); }
    [[nodiscard]] static TApplication& instance();

    // Prepares the toolkit: registers every class that definitions may name.
    void initialize();
    // Records a request for a window of class T, to be created by run() and stored in `ref`.
    template <class T>
    void createForm(T*& ref)
    {
        m_requests.push_back([this, &ref] {
            ref = new T(this);
            return static_cast<TForm*>(ref);
        });
    }
    // Creates the requested windows, shows the first as the main window and handles messages
    // until termination is requested. Returns the exit code.
    int run();
    // Requests the end of the message loop; the message being handled is finished first.
    void terminate();
    [[nodiscard]] bool isTerminated() const { return m_terminated; }
    // Forgets an earlier termination request, before a new run of the loop.
    void clearTermination() { m_terminated = false; }
    // Handles every pending message now: paints, timer ticks and input.
    void processMessages();

    [[nodiscard]] TForm* mainForm() const { return m_mainForm; }
    void setMainForm(TForm* form) { m_mainForm = form; }

    // The exit code for main() to return once the run is over. On Wayland the process ends here
    // instead: Qt 6.4's Wayland plugin can hang for good while the Qt application object is
    // destroyed (it joins its event thread while that thread waits in a read). Nothing is left
    // to save by then, so nothing is lost by not tearing Qt down.
    static int exitCode(int code);

    // Runs a call coming from Qt; an exception that leaves it is shown, never passed on.
    template <class F>
    static void guarded(F&& f) noexcept
    {
        try {
            f();
        } catch (...) {
            instance().handleException(std::current_exception());
        }
    }
    // The default display: EAbort is dropped; any other exception is shown in a plain message
    // box with the innermost message, a full stop added when its last character sorts after '.'.
    void handleException(std::exception_ptr e);
    // The text the default display shows for an exception.
    [[nodiscard]] static QString displayText(const Exception& e);

private:
    std::vector<std::function<TForm*()>> m_requests;
    TForm* m_mainForm = nullptr;
    bool m_terminated = false;
    bool m_running = false;
};

} // namespace tk
