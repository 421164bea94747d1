#include "toolkit/edits/Registration.h"

namespace tk {

void registerEditClasses()
{
}

} // namespace tk
