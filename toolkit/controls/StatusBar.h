#pragma once

#include "toolkit/controls/StyledControl.h"

namespace tk {

// The strip along the bottom of a window. Its look may carry a "sizegrip" part, shown only
// while ShowSizeGrip is on.
class TStatusBar : public TStyledControl {
public:
    explicit TStatusBar(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TStatusBar"); }
    static void registerClass();

    [[nodiscard]] bool showSizeGrip() const { return m_showSizeGrip; }
    void setShowSizeGrip(bool show);

protected:
    void applyStyle() override;
    void freeStyle() override;

private:
    bool m_showSizeGrip = true;
    TControl* m_sizeGrip = nullptr;
};

} // namespace tk
