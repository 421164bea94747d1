/*
 * Constructs and registers two plain container controls.
 */
#include "toolkit/visual/Layout.h"

#include "toolkit/core/ClassBuilder.h"
#include "toolkit/visual/Content.h"

namespace tk {

TLayout::TLayout(TComponent* owner)
    : TControl(owner)
{
    // TControl starts with hit testing on; TContent gets this change too, through its base
    // constructor.
    setHitTest(false);
}

void TLayout::registerClass()
{
    ClassBuilder<TLayout>("TLayout", u"TControl");
}

TContent::TContent(TComponent* owner)
    : TLayout(owner)
{
}

void TContent::registerClass()
{
    ClassBuilder<TContent>("TContent", u"TLayout");
}

} // namespace tk
