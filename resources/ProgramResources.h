#pragma once

#include <QString>

#include <functional>

// The window's stored definition (component tree, settings, sample track) as text.
[[nodiscard]] QString mainWindowDefinition();
// Makes the program's built-in texts (the dark style sheet) known to the toolkit by name.
void registerProgramResources();
// Registers them, and gives the reading of the style sheets the window takes (its own and the
// toolkit's built-in look) for a thread to run ahead while the program starts.
[[nodiscard]] std::function<void()> readProgramStylesAhead();
