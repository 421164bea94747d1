/*
 * Registers TComponent and TTreeObject with their properties, once per process.
 */
#include "toolkit/core/Registration.h"

#include "toolkit/core/ClassBuilder.h"
#include "toolkit/core/TreeObject.h"

#include <mutex>

namespace tk {

void registerCoreClasses()
{
    // If a registration throws, the flag stays unset and the next call tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        ClassBuilder<TComponent>("TComponent", u"").ignored("Tag").ignored("DesignInfo");
        ClassBuilder<TTreeObject>("TTreeObject", u"TComponent")
            .stringProp("StyleName", &TTreeObject::styleNameText, &TTreeObject::setStyleNameText);
    });
}

} // namespace tk
