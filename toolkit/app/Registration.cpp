#include "toolkit/app/Registration.h"

#include "toolkit/app/Form.h"
#include "toolkit/app/OpenDialog.h"
#include "toolkit/animation/Registration.h"
#include "toolkit/controls/Registration.h"
#include "toolkit/edits/Registration.h"
#include "toolkit/effects/Registration.h"
#include "toolkit/grid/Registration.h"
#include "toolkit/shapes/Registration.h"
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
        registerShapeClasses();
        registerEffectClasses();
        registerAnimationClasses();
        registerStandardControlClasses();
        registerEditClasses();
        registerGridClasses();
        registerStyleClasses();
        registerSceneClasses();
        registerDataClasses();
        TForm::registerClass();
        TOpenDialog::registerClass();
    });
}

} // namespace tk
