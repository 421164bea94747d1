#pragma once

namespace tk {

// Registers this layer's classes, by name, for definitions and style texts.
void registerGridClasses();

} // namespace tk
