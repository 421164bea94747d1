// How often the window paints when asked again and again: no more than once per display frame,
// and, when its paints are slow, so that painting takes at most a fifth of the time; the rest is
// left to whoever asks (a load letting messages through every few points).
#include "toolkit/app/Form.h"
#include "toolkit/visual/Control.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace tk;

namespace {

// A control whose every paint takes a while.
class SlowControl : public TControl {
public:
    using TControl::TControl;
    int paints = 0;
    std::chrono::milliseconds cost{0};

protected:
    void paint(QPainter&) override
    {
        ++paints;
        std::this_thread::sleep_for(cost);
    }
};

// Asks the control to be painted again and lets messages through, without pause, for `ms`.
int paintsWhileAsking(SlowControl& control, int ms)
{
    const int before = control.paints;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        control.repaint();
        QCoreApplication::processEvents();
    }
    return control.paints - before;
}

} // namespace

// A shown window with one control in it.
class WindowPacing : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.setClientSize(200, 100);
        control = new SlowControl(&form);
        control->setParent(&form);
        control->setBounds(10, 10, 50, 50);
        form.show();
        QCoreApplication::processEvents();
    }

    TForm form;
    SlowControl* control = nullptr;
};

TEST_F(WindowPacing, slow_paints_take_at_most_a_fifth_of_the_time)
{
    // 20 ms per paint: one paint per 100 ms at most, where one per 16 ms would fit.
    control->cost = std::chrono::milliseconds(20);
    const int slow = paintsWhileAsking(*control, 1000);
    EXPECT_GE(slow, 3) << "the window still paints";
    EXPECT_LE(slow, 11);
}

TEST_F(WindowPacing, quick_paints_come_at_most_once_per_display_frame)
{
    const int quick = paintsWhileAsking(*control, 500);
    EXPECT_GE(quick, 3);
    EXPECT_LE(quick, 500 / 16 + 1);
}
