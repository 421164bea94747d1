#pragma once

namespace tk {

// Registers this layer's classes, and those of the layers below, by name for definitions and
// style texts; safe to call more than once.
void registerAnimationClasses();

} // namespace tk
