#pragma once

namespace tk {

class TTreeObject;

// Starts the animations below `root` that wait for no state of their control: those without a
// trigger and those triggered by 'IsVisible=true' (a look that moves for as long as it is
// shown, such as the shine band of a progress bar). Returns how many were started.
int startFreeRunningAnimations(TTreeObject& root);

} // namespace tk
