#include "toolkit/styles/StyleAnimations.h"

#include "toolkit/animation/Animation.h"
#include "toolkit/core/TreeObject.h"

namespace tk {

namespace {

bool runsWhileShown(const QString& trigger)
{
    QString t = trigger;
    t.remove(QLatin1Char(' '));
    return t.isEmpty() || t.compare(u"IsVisible=true", Qt::CaseInsensitive) == 0;
}

} // namespace

int startFreeRunningAnimations(TTreeObject& root)
{
    int started = 0;
    for (TTreeObject* child : root.children()) {
        if (auto* animation = dynamic_cast<TAnimation*>(child); animation && runsWhileShown(animation->trigger())) {
            animation->start();
            ++started;
        }
        started += startFreeRunningAnimations(*child);
    }
    return started;
}

} // namespace tk
