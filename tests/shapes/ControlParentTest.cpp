// A control asks its repaints of the window through the parents it has at that moment: moved
// between parents, or left behind by a parent control that is destroyed, it never goes through
// one it had before.

#include "ShapeTestSupport.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

namespace tk::shapetest {
namespace {

class ControlParent : public ShapeFixture {};

TEST_F(ControlParent, repaints_go_through_the_parent_of_the_moment)
{
    RepaintRecorder window;
    RepaintRecorder otherWindow;
    auto* outer = make<TControl>();
    outer->setBounds(100, 200, 50, 50);
    outer->setParent(&window);
    auto* control = make<TControl>();
    control->setBounds(10, 20, 5, 5);

    struct Step {
        const char* name;
        TTreeObject* parent;
        TControl* parentControl;
        RepaintRecorder* window;
        float left; // where the control's rectangle starts in the window it reaches
    };
    const Step steps[] = {
        {"under a control in the window", outer, outer, &window, 110},
        {"straight in the window", &window, nullptr, &window, 10},
        {"back under the control", outer, outer, &window, 110},
        {"straight in another window", &otherWindow, nullptr, &otherWindow, 10},
        {"under the control again", outer, outer, &window, 110},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        control->setParent(step.parent);
        EXPECT_EQ(control->parentControl(), step.parentControl);
        window.rects.clear();
        otherWindow.rects.clear();
        control->repaint();
        RepaintRecorder& other = step.window == &window ? otherWindow : window;
        EXPECT_TRUE(other.rects.empty());
        ASSERT_EQ(step.window->rects.size(), 1U);
        // The repaint covers the rectangle with a little room around it.
        EXPECT_LE(step.window->rects.front().left, step.left);
        EXPECT_GT(step.window->rects.front().left, step.left - 10);
    }
    control->setParent(nullptr);
    EXPECT_EQ(control->parentControl(), nullptr);
    outer->setParent(nullptr);
}

TEST_F(ControlParent, a_control_left_by_its_destroyed_parent_has_none)
{
    RepaintRecorder window;
    auto outer = std::make_unique<TControl>();
    outer->setBounds(100, 200, 50, 50);
    outer->setParent(&window);
    auto* control = make<TControl>();
    control->setParent(outer.get());
    ASSERT_EQ(control->parentControl(), outer.get());
    outer.reset();
    EXPECT_EQ(control->parent(), nullptr);
    EXPECT_EQ(control->parentControl(), nullptr);
    window.rects.clear();
    control->repaint();
    EXPECT_TRUE(window.rects.empty());
    control->setParent(nullptr);
}

TEST_F(ControlParent, a_new_parent_where_a_destroyed_one_was_is_seen_for_what_it_is)
{
    // The old parent and the new one take the same memory in turn: a control, then a window,
    // and the other way round.
    alignas(std::max_align_t) unsigned char place[std::max(sizeof(TControl), sizeof(RepaintRecorder))];
    RepaintRecorder window;
    auto* control = make<TControl>();

    TTreeObject* old = new (place) TControl();
    control->setParent(old);
    ASSERT_EQ(control->parentControl(), old);
    old->~TTreeObject();
    auto* newWindow = new (place) RepaintRecorder();
    control->setParent(newWindow);
    EXPECT_EQ(control->parentControl(), nullptr);
    control->repaint();
    EXPECT_FALSE(newWindow->rects.empty()) << "the repaint reaches the new window";
    control->setParent(nullptr);
    newWindow->~RepaintRecorder();

    old = new (place) RepaintRecorder();
    control->setParent(old);
    ASSERT_EQ(control->parentControl(), nullptr);
    old->~TTreeObject();
    auto* newParent = new (place) TControl();
    newParent->setParent(&window);
    control->setParent(newParent);
    EXPECT_EQ(control->parentControl(), newParent);
    window.rects.clear();
    control->repaint();
    EXPECT_EQ(window.rects.size(), 1U) << "the repaint reaches the window through the new parent";
    control->setParent(nullptr);
    newParent->~TControl();
}

} // namespace
} // namespace tk::shapetest
