/*
 * Registers the control classes first and the edit classes after them, once per process however
 * often it is called. TSpinBox comes before TNumberBox, which names it as its parent, and TEdit
 * before TClearingEdit.
 */
#include "toolkit/edits/Registration.h"

#include "toolkit/controls/Registration.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/edits/ClearingEdit.h"
#include "toolkit/edits/Edit.h"
#include "toolkit/edits/Memo.h"
#include "toolkit/edits/NumberBox.h"
#include "toolkit/edits/SpinBox.h"

#include <mutex>

namespace tk {

void registerEditClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerControlClasses();
        TMemo::registerClass();
        TEdit::registerClass();
        TSpinBox::registerClass();
        ClassBuilder<TNumberBox>("TNumberBox", u"TSpinBox").styled();
        ClassBuilder<TClearingEdit>("TClearingEdit", u"TEdit").styled();
    });
}

} // namespace tk
