#pragma once

#include "toolkit/styles/StyleLookup.h"

namespace tk {

class TComponent;
class TControl;
class TTreeObject;
struct ObjectNode;

// Where the controls of a window take their looks from: the window's style book (a TStyleBook,
// or nullptr), then the toolkit's built-in look.
[[nodiscard]] StyleSources styleSourcesOf(const TTreeObject* styleBook);

// A control's own copy of a style: created from the style's tree and owned by `owner`, its
// name cleared, every object in it marked as a look (never stored) and locked. Returns nullptr
// when the style's root is no visual control.
[[nodiscard]] TControl* createStyleCopy(const ObjectNode& style, TComponent* owner);

} // namespace tk
