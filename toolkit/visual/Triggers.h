#pragma once

#include <QStringView>

namespace tk {

class TControl;

// Offers a state trigger raised by `control` ("IsMouseOver", "IsPressed", "IsFocused",
// "IsChecked", ...) to the animations and effects of its look: the objects below the control,
// not descending into controls that have a look of their own.
void offerTrigger(TControl& control, QStringView trigger);

} // namespace tk
