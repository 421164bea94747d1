// What the user sees when a handler fails: the window's default display, reached through a real
// click, as for every handler of the program.
#include "ProgramFixture.h"

#include "toolkit/visual/Control.h"
#include "toolkit/rtl/Exception.h"
#include "toolkit/app/WindowHost.h"
#include "tools/harness/WindowDriver.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include <functional>
#include <stdexcept>

namespace {

// One way for a click handler to fail and what must come of it. raise runs inside the handler and
// throws; text is compared only when shown is true, so a silent row leaves it empty.
struct DisplayRow {
    const char* name;
    std::function<void()> raise;
    bool shown;
    const char* text;
};

// Rows print as their names in test output.
[[maybe_unused]] void PrintTo(const DisplayRow& row, std::ostream* os)
{
    *os << row.name;
}


// The outer exception holds the inner one through a shared pointer. The row that uses this throws
// a copy of the outer object, and expects the inner text, "inner cause", to be the one displayed.
std::shared_ptr<tk::Exception> chain(const char* outer, const char* inner)
{
    auto e = std::make_shared<tk::Exception>(QString::fromUtf8(outer));
    e->setInnerException(std::make_shared<tk::EDatabaseError>(QString::fromUtf8(inner)));
    return e;
}

// The expected texts fix the closing full stop: it is added after a letter, a digit or a slash, so
// "Code 42" becomes "Code 42.", and left out after a full stop, a quote or a space, and for an
// empty message. An empty message is still displayed, unlike EAbort.
const DisplayRow kRows[] = {
    {"ends_in_a_letter", [] { throw tk::Exception("Something failed"); }, true, "Something failed."},
    {"ends_in_a_digit", [] { throw tk::Exception("Code 42"); }, true, "Code 42."},
    {"ends_in_a_full_stop", [] { throw tk::Exception("Done."); }, true, "Done."},
    {"ends_in_a_quote", [] { throw tk::EDatabaseError("'1,5' is not a valid floating point value for field 'lat'"); }, true,
     "'1,5' is not a valid floating point value for field 'lat'"},
    {"ends_in_a_space", [] { throw tk::Exception("Trailing "); }, true, "Trailing "},
    {"ends_in_a_slash", [] { throw tk::Exception("a/b/"); }, true, "a/b/."},
    {"empty_message", [] { throw tk::Exception(""); }, true, ""},
    {"abort_is_silent", [] { throw tk::EAbort("never shown"); }, false, ""},
    {"nested_shows_the_innermost", [] { throw *chain("outer", "inner cause"); }, true, "inner cause."},
    {"standard_exception", [] { throw std::runtime_error("plain failure"); }, true, "plain failure."},
};

class ThrowingControl : public tk::TControl {
public:
    using tk::TControl::TControl;
};

} // namespace

class ExceptionDisplay : public ProgramTest, public ::testing::WithParamInterface<DisplayRow> {};

TEST_P(ExceptionDisplay, failed_handler_shows_the_default_message)
{
    const DisplayRow& row = GetParam();
    auto* control = new ThrowingControl(window.get());
    control->setParent(window.get());
    // Covers 400 to 440 across and 300 to 340 down, so both clicks at (420, 320) land in its
    // middle.
    control->setBounds(400, 300, 40, 40);
    int calls = 0;
    control->setOnClick([&](tk::TComponent*) {
        // Counted before raise, which throws and would skip anything after it.
        ++calls;
        row.raise();
    });
    driver::clickAt(*window, QPointF(420, 320));
    ASSERT_EQ(calls, 1);
    if (row.shown) {
        ASSERT_EQ(answerer->messages().size(), 1);
        EXPECT_EQ(answerer->messages().front(), QString::fromUtf8(row.text));
    } else {
        EXPECT_TRUE(answerer->messages().isEmpty());
    }
    // The window goes on: a second click is handled again.
    driver::clickAt(*window, QPointF(420, 320));
    EXPECT_EQ(calls, 2);
}

INSTANTIATE_TEST_SUITE_P(Window, ExceptionDisplay, ::testing::ValuesIn(kRows),
    [](const ::testing::TestParamInfo<DisplayRow>& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, window_close_button_ends_the_run_without_asking)
{
    // The termination flag belongs to the one application object that every test in the process
    // shares. Clearing it first means the close event alone can set it here; clearing it at the
    // end keeps it from later tests.
    tk::TApplication::instance().clearTermination();
    QCloseEvent close;
    QCoreApplication::sendEvent(window->nativeHost(), &close);
    EXPECT_TRUE(tk::TApplication::instance().isTerminated());
    EXPECT_TRUE(answerer->messages().isEmpty());
    tk::TApplication::instance().clearTermination();
}
