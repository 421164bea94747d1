#pragma once

#include "toolkit/controls/Button.h"

namespace tk {

// A button that never takes the focus (tool and arrow buttons).
class TSpeedButton : public TButton {
public:
    explicit TSpeedButton(TComponent* owner = nullptr)
        : TButton(owner)
    {
        setCanFocus(false);
    }

    [[nodiscard]] QString className() const override { return QStringLiteral("TSpeedButton"); }
};

} // namespace tk
