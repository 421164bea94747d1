#include "toolkit/animation/Triggers.h"

namespace tk {

// Interim: the animation layer replaces this with the trigger rules.
void offerTrigger(TControl&, QStringView) {}

} // namespace tk
