#include "toolkit/grid/Registration.h"

namespace tk {

void registerGridClasses()
{
}

} // namespace tk
