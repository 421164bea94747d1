#pragma once

#include "toolkit/controls/ScrollBar.h"

namespace tk {

// A thin scroll bar of its own look ("smallscrollbarstyle"), without arrow buttons as a rule.
class TSmallScrollBar : public TScrollBar {
public:
    explicit TSmallScrollBar(TComponent* owner = nullptr)
        : TScrollBar(owner)
    {
    }

    [[nodiscard]] QString className() const override { return QStringLiteral("TSmallScrollBar"); }
};

} // namespace tk
