#include "toolkit/animation/Registration.h"

namespace tk {

void registerAnimationClasses()
{
}

} // namespace tk
