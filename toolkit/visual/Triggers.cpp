#include "toolkit/visual/Triggers.h"

#include "toolkit/core/ClassRegistry.h"
#include "toolkit/visual/Control.h"

#include <vector>

namespace tk {

namespace {

// The control's look is everything below it, except what lies inside a control that has a
// look of its own: that control raises its own triggers.
void collect(const TTreeObject& object, std::vector<ITriggerFollower*>& followers)
{
    for (TTreeObject* child : object.children()) {
        if (auto* follower = dynamic_cast<ITriggerFollower*>(child))
            followers.push_back(follower);
        const ClassInfo* info = child->classInfo();
        if (info && info->isStyledControl())
            continue;
        collect(*child, followers);
    }
}

} // namespace

void offerTrigger(TControl& control, QStringView trigger)
{
    // Collected first: the writes below may not change which objects take part.
    std::vector<ITriggerFollower*> followers;
    collect(control, followers);
    for (ITriggerFollower* follower : followers)
        follower->endTriggeredRun();
    for (ITriggerFollower* follower : followers)
        follower->followTrigger(control, trigger);
}

} // namespace tk
