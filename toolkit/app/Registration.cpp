#include "toolkit/app/Registration.h"

#include "toolkit/app/Form.h"
#include "toolkit/animation/Registration.h"
#include "toolkit/controls/Registration.h"
#include "toolkit/core/Registration.h"
#include "toolkit/data/Registration.h"
#include "toolkit/scene3d/Registration.h"
#include "toolkit/styles/Registration.h"

#include <mutex>

namespace tk {

void registerToolkitClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerCoreClasses();
        registerControlClasses();
        registerAnimationClasses();
        registerStyleClasses();
        registerSceneClasses();
        registerDataClasses();
        TForm::registerClass();
    });
}

} // namespace tk
