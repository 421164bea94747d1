#pragma once

#include "toolkit/controls/StyledControl.h"

namespace tk {

// The grip at the corner of a status bar or memo. It shows its look; the window is resized by
// its frame only, so dragging the grip does nothing.
class TSizeGrip : public TStyledControl {
public:
    explicit TSizeGrip(TComponent* owner = nullptr)
        : TStyledControl(owner)
    {
    }

    [[nodiscard]] QString className() const override { return QStringLiteral("TSizeGrip"); }
};

} // namespace tk
