#pragma once

#include <QStringView>

namespace tk {

class TComponent;

// Trigger texts are lists of conditions separated by ";", each a state property, "=" and a
// value: 'IsMouseOver=true;IsPressed=false'.

// True when one of the conditions is on the property `trigger` (names compared without case).
[[nodiscard]] bool namesTrigger(QStringView conditions, QStringView trigger);

// True when every condition on a property the control has is met: the control's current value
// as text equals the condition's value without regard to case. Conditions on properties the
// control does not have are ignored.
[[nodiscard]] bool conditionsHold(const TComponent& control, QStringView conditions);

// True for conditions that wait for no state of the control: none at all, or 'IsVisible=true'
// (a look that moves for as long as it is shown, such as the shine band of a progress bar).
[[nodiscard]] bool waitsForNoState(QStringView conditions);

} // namespace tk
