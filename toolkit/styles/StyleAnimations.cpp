/*
 * Walks the tree below a root depth first and counts the trigger followers that accept a free run.
 */
#include "toolkit/styles/StyleAnimations.h"

#include "toolkit/core/TreeObject.h"
#include "toolkit/visual/Triggers.h"

namespace tk {

int startFreeRunningAnimations(TTreeObject& root)
{
    int started = 0;
    for (TTreeObject* child : root.children()) {
        if (auto* follower = dynamic_cast<ITriggerFollower*>(child); follower && follower->startFreeRun())
            ++started;
        // Children of a follower are visited too, whether or not it started; the root itself is
        // not tried.
        started += startFreeRunningAnimations(*child);
    }
    return started;
}

} // namespace tk
