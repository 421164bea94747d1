#pragma once

#include <QString>

// The window's stored definition (component tree, settings, sample track) as text.
[[nodiscard]] QString mainWindowDefinition();
// Makes the program's built-in texts (the dark style sheet) known to the toolkit by name.
void registerProgramResources();
