#include "toolkit/scene3d/Registration.h"

namespace tk {

void registerSceneClasses()
{
}

} // namespace tk
