#include "toolkit/effects/Registration.h"

namespace tk {

void registerEffectClasses()
{
}

} // namespace tk
