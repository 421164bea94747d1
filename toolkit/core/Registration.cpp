#include "toolkit/core/Registration.h"

#include "toolkit/core/ClassBuilder.h"
#include "toolkit/core/TreeObject.h"

namespace tk {

void registerCoreClasses()
{
    ClassBuilder<TComponent>("TComponent", u"").ignored("Tag").ignored("DesignInfo");
    ClassBuilder<TTreeObject>("TTreeObject", u"TComponent")
        .stringProp("StyleName", &TTreeObject::styleNameText, &TTreeObject::setStyleNameText);
}

} // namespace tk
