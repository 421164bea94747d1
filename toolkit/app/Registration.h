#pragma once

namespace tk {

// Registers every toolkit class that definitions may name; safe to call more than once.
void registerToolkitClasses();

} // namespace tk
