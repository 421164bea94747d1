#pragma once

#include "toolkit/controls/TextControl.h"

namespace tk {

// One caption of a header strip (a grid column's title); its look is "headeritemstyle".
class THeaderItem : public TTextControl {
public:
    explicit THeaderItem(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("THeaderItem"); }
};

} // namespace tk
