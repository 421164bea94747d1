/*
 * Registers the style book class after the visual classes, once per process even when several
 * threads call.
 */
#include "toolkit/styles/Registration.h"

#include "toolkit/visual/Registration.h"
#include "toolkit/styles/StyleBook.h"

#include <mutex>

namespace tk {

void registerStyleClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerVisualClasses();
        TStyleBook::registerClass();
    });
}

} // namespace tk
