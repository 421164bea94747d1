#include "toolkit/core/Registration.h"

#include "toolkit/core/ClassBuilder.h"
#include "toolkit/core/FmxObject.h"

namespace tk {

void registerCoreClasses()
{
    ClassBuilder<TComponent>("TComponent", u"").ignored("Tag").ignored("DesignInfo");
    ClassBuilder<TFmxObject>("TFmxObject", u"TComponent")
        .stringProp("StyleName", &TFmxObject::styleNameText, &TFmxObject::setStyleNameText);
}

} // namespace tk
