#pragma once

namespace tk {

class StyleSheet;

// The toolkit's built-in look, used for whatever a window's own style sheet does not hold.
[[nodiscard]] const StyleSheet& defaultStyle();
// Starts reading the built-in look on a thread of its own (StyleSheet::readAhead).
void readDefaultStyleAhead();

} // namespace tk
