#pragma once

#include "toolkit/controls/StyledControl.h"

namespace tk {

// A plain surface for other controls; all it shows is its look ("panelstyle").
class TPanel : public TStyledControl {
public:
    explicit TPanel(TComponent* owner = nullptr)
        : TStyledControl(owner)
    {
    }

    [[nodiscard]] QString className() const override { return QStringLiteral("TPanel"); }
};

} // namespace tk
