/*
 * Registers the animation classes once per process, after the style classes they build on.
 */
#include "toolkit/animation/Registration.h"

#include "toolkit/styles/Registration.h"
#include "toolkit/animation/ColorAnimation.h"
#include "toolkit/animation/ColorKeyAnimation.h"
#include "toolkit/animation/FloatAnimation.h"
#include "toolkit/animation/FloatKeyAnimation.h"
#include "toolkit/animation/RectAnimation.h"

#include <mutex>

namespace tk {

void registerAnimationClasses()
{
    static std::once_flag once;
    // Later calls do nothing, and a call made meanwhile from another thread waits for the first to
    // finish. TAnimation goes before the classes that name it as their base.
    std::call_once(once, [] {
        registerStyleClasses();
        TAnimation::registerClass();
        TFloatAnimation::registerClass();
        TColorAnimation::registerClass();
        TRectAnimation::registerClass();
        TFloatKeyAnimation::registerClass();
        TColorKeyAnimation::registerClass();
    });
}

} // namespace tk
