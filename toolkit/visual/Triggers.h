#pragma once

#include <QStringView>

namespace tk {

class TControl;

// An object of a control's look that follows the control's states: a triggered animation, an
// effect that a condition switches. The control offers each change of a state to the followers
// below it; each follower reads its own condition texts.
class ITriggerFollower {
public:
    virtual ~ITriggerFollower() = default;
    // A new trigger first ends every triggered run under way (each jumps to its end value), so
    // the runs it starts begin from settled values.
    virtual void endTriggeredRun() {}
    // Follows the state `trigger` that `control` raised, when the follower's conditions name it.
    virtual void followTrigger(const TControl& control, QStringView trigger) = 0;
    // Starts a run that waits for no state of the control (no trigger, or one that moves for as
    // long as the look is shown); returns whether a run started.
    virtual bool startFreeRun() { return false; }
};

// Offers a state trigger raised by `control` ("IsMouseOver", "IsPressed", "IsFocused",
// "IsChecked", ...) to the followers of its look: the objects below the control, not
// descending into controls that have a look of their own.
void offerTrigger(TControl& control, QStringView trigger);

} // namespace tk
