/*
 * Defines registerStandardControlClasses with an empty body, so calling it registers nothing.
 */
#include "toolkit/controls/Registration.h"

namespace tk {

void registerStandardControlClasses()
{
}

} // namespace tk
