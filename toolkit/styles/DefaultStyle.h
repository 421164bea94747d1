#pragma once

#include <functional>

namespace tk {

class StyleSheet;

// The toolkit's built-in look, used for whatever a window's own style sheet does not hold.
[[nodiscard]] const StyleSheet& defaultStyle();
// A reading of the built-in look for a thread to run ahead (StyleSheet::readAhead).
[[nodiscard]] std::function<void()> readDefaultStyleAhead();

} // namespace tk
