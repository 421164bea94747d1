#pragma once

namespace tk {

// Registers this layer's classes, by name, for definitions and style texts.
void registerControlClasses();
// The standard controls (buttons, check boxes, labels, panels, bars), after the shapes.
void registerStandardControlClasses();

} // namespace tk
