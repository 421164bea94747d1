// The status bar in the real window: the link's pulse and the address it hands to the desktop's
// opener, the widths a resize changes, and the progress bar's fill.
#include "ProgramFixture.h"

#include "tests/animation/AnimationTestObjects.h"
#include "toolkit/animation/FloatAnimation.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/controls/ProgressBar.h"
#include "toolkit/controls/StatusBar.h"
#include "tools/harness/WindowDriver.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {

// These tests click the link panel, resize the window and set the progress bar, then compare
// positions, scales and pixels. The fixture points the desktop's opener at a recording script
// through the environment, and the script's file is read back to learn which addresses were
// opened. Two clocks are in play: the pulse moves only when a test ticks it, while waiting for the
// opener takes real time. The environment and the manual clock are set up before the window
// exists.
const char* const kRecordingBrowser = FIXTURE_DIR "/browser/record-address.sh";

// Where on Panel2 the user clicks, relative to the panel's top-left corner.
struct LinkClickRow {
    const char* name;
    float x, y;
};

// Panel2 is 312 by 22, so the last row lies just inside its right and bottom edges, and the first
// is the point (35, 12).
const LinkClickRow kLinkClicks[] = {
    {"on_the_link_text", 15 + 20, 5 + 7},
    {"right_of_the_text", 300, 11},
    {"above_the_text_at_the_left_edge", 2, 2},
    {"below_the_text_near_the_right_edge", 310, 21},
};

// The second point is the bottom-right corner, not a size.
QRectF rectOf(const tk::TControl& c)
{
    const tk::RectF r = c.absoluteRect();
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

} // namespace

// The real window, painted once, with hand-moved time and a stand-in browser that records
// every address the desktop opener hands it.
class StatusBar : public ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(records.isValid());
        recordFile = records.filePath(QStringLiteral("opened.txt"));
        // The result is null when the variable is unset but only empty when it is set to nothing;
        // TearDown relies on that difference to restore the earlier state.
        savedBrowser = qgetenv("BROWSER");
        qputenv("BROWSER", QByteArray(kRecordingBrowser));
        qputenv("VISORGPX_BROWSER_RECORD", QFile::encodeName(recordFile));
        time = std::make_unique<tk::test::ManualTime>();
        ProgramTest::SetUp();
        (void)window->renderClient();
    }
    void TearDown() override
    {
        // The window goes before the manual time, the reverse of SetUp, so it never outlives the
        // clock its animations were started on.
        ProgramTest::TearDown();
        time.reset();
        if (savedBrowser.isNull())
            qunsetenv("BROWSER");
        else
            qputenv("BROWSER", savedBrowser);
        qunsetenv("VISORGPX_BROWSER_RECORD");
    }

    // The panel's place is read anew for each click, so offsets stay valid after the window
    // changes size.
    void clickPanel2At(float x, float y)
    {
        const tk::RectF panel = window->Panel2->absoluteRect();
        driver::clickAt(*window, QPointF(panel.left + x, panel.top + y));
    }
    void clickLink() { clickPanel2At(15 + 20, 5 + 7); }

    // The addresses the stand-in browser was asked to open, once `count` have arrived (the
    // opener runs detached) or a few seconds have passed.
    QStringList openedAddresses(int count)
    {
        // This deadline runs on real time, not on the manual clock, since the browser script is a
        // separate process.
        QDeadlineTimer deadline(5000);
        QStringList lines;
        do {
            // Until the script has first written, the file may not exist; the list then stays
            // empty and the loop tries again.
            QFile f(recordFile);
            if (f.open(QIODevice::ReadOnly))
                lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
            if (lines.size() >= count)
                break;
            driver::wait(50);
        } while (!deadline.hasExpired());
        // On a timeout this returns whatever has arrived, so the caller's comparison shows the
        // shortfall. Lines beyond the count are returned as well.
        return lines;
    }

    float linkScale() const { return window->lblhttp->scaleX(); }

    QTemporaryDir records;
    QString recordFile;
    QByteArray savedBrowser;
    std::unique_ptr<tk::test::ManualTime> time;
};

// ---- the pulse -------------------------------------------------------------------------------

TEST_F(StatusBar, at_start_the_link_has_its_normal_width_and_the_bar_is_empty)
{
    EXPECT_FLOAT_EQ(linkScale(), 1.0f);
    EXPECT_FLOAT_EQ(window->lblhttp->scaleY(), 1.0f);
    EXPECT_FALSE(window->FloatAnimation4->isEnabled());
    EXPECT_FLOAT_EQ(window->ProgressBar1->value(), 0.0f);
    // The label takes no clicks itself, so one on its text counts as a click on the panel.
    EXPECT_FALSE(window->lblhttp->hitTest());
}

class LinkClick : public StatusBar, public ::testing::WithParamInterface<LinkClickRow> {};

// The scale grows linearly from 0 to 1 over 0.3 seconds: 0.09 / 0.3 gives 0.3 and 0.15 / 0.3 gives
// 0.5. The scale must be 0 straight after the click, before any tick.
TEST_P(LinkClick, a_click_anywhere_on_the_link_panel_pulses_the_link)
{
    const LinkClickRow& row = GetParam();
    const double t0 = time->now();
    clickPanel2At(row.x, row.y);
    EXPECT_FLOAT_EQ(linkScale(), 0.0f); // collapsed at once
    EXPECT_FLOAT_EQ(window->lblhttp->scaleY(), 1.0f);

    time->tickAt(t0 + 0.09);
    EXPECT_NEAR(linkScale(), 0.3f, 1e-4f);
    time->tickAt(t0 + 0.15);
    EXPECT_NEAR(linkScale(), 0.5f, 1e-4f);
    // The stored duration is the 32-bit float 0.300000012: at 0.3 the pulse is a hair short of
    // its end, and the first tick past it leaves exactly the normal width, not a value near it.
    time->tickAt(t0 + 0.3);
    EXPECT_NEAR(linkScale(), 1.0f, 1e-6f);
    time->tickAt(t0 + 0.33);
    // An exact comparison, unlike the ones above: past its end the animation must write the stop
    // value itself.
    EXPECT_EQ(linkScale(), 1.0f);
    time->tickAt(t0 + 1.0);
    EXPECT_EQ(linkScale(), 1.0f); // it neither reverses nor repeats
    EXPECT_FALSE(tk::AnimationClock::instance().contains(window->FloatAnimation4));
    // Manual time stands still during this wait, so the pulse checks above are not affected by how
    // long the opener takes.
    EXPECT_EQ(openedAddresses(1), QStringList{window->lblhttp->text()});
}

INSTANTIATE_TEST_SUITE_P(StatusBar, LinkClick, ::testing::ValuesIn(kLinkClicks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusBar, a_second_click_during_the_pulse_restarts_it_from_nothing)
{
    const double t0 = time->now();
    clickLink();
    time->tickAt(t0 + 0.15);
    ASSERT_NEAR(linkScale(), 0.5f, 1e-4f);

    clickLink();
    EXPECT_FLOAT_EQ(linkScale(), 0.0f);
    // The second pulse began at 0.15, so it is 0.15 seconds old here and half done. At 0.48 it is
    // 0.33 old, just past its end.
    time->tickAt(t0 + 0.3); // the first pulse would have ended here
    EXPECT_NEAR(linkScale(), 0.5f, 1e-4f);
    time->tickAt(t0 + 0.48);
    EXPECT_EQ(linkScale(), 1.0f);
}

TEST_F(StatusBar, a_click_after_a_finished_pulse_starts_a_new_one)
{
    const double t0 = time->now();
    clickLink();
    time->tickAt(t0 + 0.4);
    ASSERT_EQ(linkScale(), 1.0f);
    clickLink();
    EXPECT_FLOAT_EQ(linkScale(), 0.0f);
    // 0.15 seconds after the second click at 0.4, so again half way.
    time->tickAt(t0 + 0.55);
    EXPECT_NEAR(linkScale(), 0.5f, 1e-4f);
}

// ---- the opener --------------------------------------------------------------------------------

TEST_F(StatusBar, each_click_hands_the_shown_address_to_the_browser)
{
    // A missing opener fails the test at once with its cause, instead of leaving an empty list
    // after the full wait.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        FAIL() << "xdg-open is missing on this machine: the link is opened through it "
                  "(scripts/setup.sh installs xdg-utils)";
    ASSERT_TRUE(QFileInfo(QString::fromUtf8(kRecordingBrowser)).isExecutable())
        << kRecordingBrowser << " must be executable";

    const QString address = window->lblhttp->text();
    ASSERT_TRUE(address.startsWith(QLatin1String("http")));
    clickLink();
    // Waiting for the first address before clicking again keeps the two openings apart. The same
    // address must then appear twice, as repeats are not merged.
    EXPECT_EQ(openedAddresses(1), QStringList{address});
    clickLink();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(openedAddresses(2), (QStringList{address, address}));
}

// ---- resizing ---------------------------------------------------------------------------------

TEST_F(StatusBar, resizing_changes_only_the_progress_panel_and_the_bar)
{
    // Taken before the resize, to be compared with the same controls afterwards.
    const QRectF panel1 = rectOf(*window->Panel1), label1 = rectOf(*window->Label1);
    const QRectF panel2 = rectOf(*window->Panel2), link = rectOf(*window->lblhttp);
    EXPECT_EQ(panel1, QRectF(0, window->clientHeight() - 22, 225, 22));
    EXPECT_EQ(panel2, QRectF(225, window->clientHeight() - 22, 312, 22));
    // The two fixed panels take 225 + 312 = 537, which leaves 351 of the client width of 888.
    // After widening by 200 the third panel still starts at 537 and is 551 wide.
    EXPECT_FLOAT_EQ(window->Panel3->width(), 351.0f);
    EXPECT_FLOAT_EQ(window->ProgressBar1->width(), 351.0f);

    // The call takes the outer window size; the check that follows confirms that the client area
    // grew by the same 200.
    driver::resizeWindow(*window, window->width() + 200, window->height());
    ASSERT_EQ(window->clientWidth(), 888 + 200);
    EXPECT_EQ(rectOf(*window->Panel1), panel1);
    EXPECT_EQ(rectOf(*window->Label1), label1);
    EXPECT_EQ(rectOf(*window->Panel2), panel2);
    EXPECT_EQ(rectOf(*window->lblhttp), link);
    EXPECT_FLOAT_EQ(window->Panel3->x(), 537.0f);
    EXPECT_FLOAT_EQ(window->Panel3->width(), 551.0f);
    EXPECT_FLOAT_EQ(window->ProgressBar1->width(), 551.0f);
    EXPECT_FLOAT_EQ(window->Panel3->absoluteRect().right, float(window->clientWidth()));
}

// ---- the progress bar -------------------------------------------------------------------------

struct FillRow {
    const char* name;
    // The number given to the bar and the one it must read back, which is held within 0 to 100:
    // -25 becomes 0 and 250 becomes 100.
    float written, value;
};

const FillRow kFills[] = {
    {"empty_at_0", 0, 0},
    {"part_at_37", 37, 37},
    {"full_at_100", 100, 100},
    {"below_0_is_clamped", -25, 0},
    {"above_100_is_clamped", 250, 100},
};

class ProgressFill : public StatusBar, public ::testing::WithParamInterface<FillRow> {};

TEST_P(ProgressFill, the_fill_takes_the_value_share_of_the_inner_length)
{
    const FillRow& row = GetParam();
    tk::TProgressBar& bar = *window->ProgressBar1;
    tk::TControl* track = bar.stylePart<tk::TControl>(u"htrack");
    tk::TControl* fill = bar.stylePart<tk::TControl>(u"hindicator");
    ASSERT_NE(track, nullptr);
    ASSERT_NE(fill, nullptr);
    // Painted while the bar is still at 0, as the picture to compare with. It must come before
    // setValue, or no column would differ.
    const QImage empty = window->renderClient();

    bar.setValue(row.written);
    EXPECT_FLOAT_EQ(bar.value(), row.value);
    // The fill's own horizontal padding is taken off the track's width. If 300 remained, a value
    // of 37 would make the fill 111 wide.
    const float inner = track->width() - fill->padding().horizontal();
    EXPECT_NEAR(fill->width(), inner * row.value / 100.0f, 1e-3f);

    // On the screen: the columns of the bar's middle row that the fill changed.
    const QImage shown = window->renderClient();
    const tk::RectF r = bar.absoluteRect();
    const int y = int((r.top + r.bottom) / 2);
    int changed = 0;
    for (int x = int(r.left); x < int(r.right); ++x)
        changed += shown.pixel(x, y) != empty.pixel(x, y) ? 1 : 0;
    // The tolerance is in whole columns, since the count cannot follow a fractional width and the
    // fill's edges may blend with the track.
    EXPECT_NEAR(changed, inner * row.value / 100.0f, 2.5);
}

INSTANTIATE_TEST_SUITE_P(StatusBar, ProgressFill, ::testing::ValuesIn(kFills),
                         [](const auto& info) { return std::string(info.param.name); });
