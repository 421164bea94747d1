#include "toolkit/data/Registration.h"

namespace tk {

void registerDataClasses()
{
}

} // namespace tk
