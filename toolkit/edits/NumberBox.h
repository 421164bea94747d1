#pragma once

#include "toolkit/edits/SpinBox.h"

namespace tk {

// A number field without buttons: a spin box whose look ("numberboxstyle") has none; typed
// numbers and the Up and Down keys work as in the spin box.
class TNumberBox : public TSpinBox {
public:
    using TSpinBox::TSpinBox;

    [[nodiscard]] QString className() const override { return QStringLiteral("TNumberBox"); }
};

} // namespace tk
