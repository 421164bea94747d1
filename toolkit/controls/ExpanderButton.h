#pragma once

#include "toolkit/controls/StyledControl.h"

namespace tk {

// The small open/close button of expanders and tree items; it raises "IsExpanded".
class TExpanderButton : public TStyledControl {
public:
    explicit TExpanderButton(TComponent* owner = nullptr)
        : TStyledControl(owner)
    {
    }

    [[nodiscard]] QString className() const override { return QStringLiteral("TExpanderButton"); }

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded)
    {
        if (expanded == m_expanded)
            return;
        m_expanded = expanded;
        if (!isLoading())
            applyTriggers(u"IsExpanded");
    }

private:
    bool m_expanded = false;
};

} // namespace tk
