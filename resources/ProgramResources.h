#pragma once

#include <QString>

// The window's stored definition (component tree, settings, sample track) as text.
[[nodiscard]] QString mainWindowDefinition();
// Makes the program's built-in texts (the dark style sheet) known to the toolkit by name.
void registerProgramResources();
// Registers them and starts reading the style sheets the window takes (its own and the
// toolkit's built-in look) on threads of their own, while the program starts.
void readProgramStylesAhead();
