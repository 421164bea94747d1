/*
 * Registers the control classes first, then the grid's column and grid classes, once however many
 * calls or threads ask for it.
 */
#include "toolkit/grid/Registration.h"

#include "toolkit/controls/Registration.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/grid/StringColumn.h"
#include "toolkit/grid/StringGrid.h"

#include <mutex>

namespace tk {

void registerGridClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerControlClasses();
        TStringColumn::registerClass();
        TStringGrid::registerClass();
    });
}

} // namespace tk
