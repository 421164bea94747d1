#include "toolkit/shapes/Registration.h"

namespace tk {

void registerShapeClasses()
{
}

} // namespace tk
