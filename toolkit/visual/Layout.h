#pragma once

#include "toolkit/visual/Control.h"

namespace tk {

// A control that only places its children: it draws nothing and does not take the mouse
// unless told to.
class TLayout : public TControl {
public:
    explicit TLayout(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TLayout"); }
    static void registerClass();
};

} // namespace tk
