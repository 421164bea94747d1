/*
 * Registers the visual classes once per process, however many callers or threads ask.
 */
#include "toolkit/visual/Registration.h"

#include "toolkit/visual/Content.h"
#include "toolkit/visual/Layout.h"
#include "toolkit/core/Registration.h"
#include "toolkit/visual/Control.h"

#include <mutex>

namespace tk {

void registerVisualClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerCoreClasses();
        // Base before derived: each later class names the one above it as parent.
        TControl::registerClass();
        TLayout::registerClass();
        TContent::registerClass();
    });
}

} // namespace tk
