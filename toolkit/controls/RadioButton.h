#pragma once

#include "toolkit/controls/CheckBox.h"

namespace tk {

// A radio button: a check box of its own kind and look ("radiobuttonstyle"); no group rules.
class TRadioButton : public TCheckBox {
public:
    explicit TRadioButton(TComponent* owner = nullptr)
        : TCheckBox(owner)
    {
    }

    [[nodiscard]] QString className() const override { return QStringLiteral("TRadioButton"); }
};

} // namespace tk
