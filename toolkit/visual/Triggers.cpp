#include "toolkit/visual/Triggers.h"

#include "toolkit/animation/Animation.h"
#include "toolkit/styles/TriggerConditions.h"
#include "toolkit/visual/Control.h"
#include "toolkit/core/ClassRegistry.h"
#include "toolkit/effects/Effect.h"

#include <vector>

namespace tk {

namespace {

struct Look {
    std::vector<TAnimation*> animations;
    std::vector<TEffect*> effects;
};

// The control's look is everything below it, except what lies inside a control that has a
// look of its own: that control raises its own triggers.
void collect(const TTreeObject& object, Look& look)
{
    for (TTreeObject* child : object.children()) {
        if (auto* animation = dynamic_cast<TAnimation*>(child))
            look.animations.push_back(animation);
        else if (auto* effect = dynamic_cast<TEffect*>(child))
            look.effects.push_back(effect);
        const ClassInfo* info = child->classInfo();
        if (info && info->isStyledControl())
            continue;
        collect(*child, look);
    }
}

} // namespace

void offerTrigger(TControl& control, QStringView trigger)
{
    // Collected first: the writes below may not change which objects take part.
    Look look;
    collect(control, look);

    // A trigger ends whatever triggered runs are under way; each jumps to its end value, so
    // the new runs start from settled values.
    for (TAnimation* animation : look.animations) {
        if (animation->hasTrigger() && animation->isRunning())
            animation->stop();
    }

    for (TAnimation* animation : look.animations) {
        const QString inverse = animation->triggerInverse();
        if (namesTrigger(inverse, trigger) && conditionsHold(control, inverse)) {
            animation->setInverse(true);
            animation->start();
            continue;
        }
        const QString forward = animation->trigger();
        if (namesTrigger(forward, trigger) && conditionsHold(control, forward)) {
            animation->setInverse(false);
            animation->start();
        }
    }

    for (TEffect* effect : look.effects) {
        const QString condition = effect->trigger();
        if (namesTrigger(condition, trigger))
            effect->setEnabled(conditionsHold(control, condition));
    }
}

} // namespace tk
