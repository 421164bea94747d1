#include "toolkit/app/Registration.h"

#include "toolkit/animation/Registration.h"
#include "toolkit/app/Form.h"
#include "toolkit/app/OpenDialog.h"
#include "toolkit/data/Registration.h"
#include "toolkit/edits/Registration.h"
#include "toolkit/effects/Registration.h"
#include "toolkit/scene3d/Registration.h"

#include <mutex>

namespace tk {

void registerToolkitClasses()
{
    // Each layer registers the layers below it; parents are found by name, so no order matters.
    static std::once_flag once;
    std::call_once(once, [] {
        registerAnimationClasses();
        registerEffectClasses();
        registerEditClasses();
        registerSceneClasses();
        registerDataClasses();
        TForm::registerClass();
        TOpenDialog::registerClass();
    });
}

} // namespace tk
