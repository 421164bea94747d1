#pragma once

#include "toolkit/controls/TextControl.h"

namespace tk {

// A text that takes no mouse input and never the focus; clicks on it reach the control below.
class TLabel : public TTextControl {
public:
    explicit TLabel(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TLabel"); }
    static void registerClass();

    // Kept for definitions; the label keeps the size it is given.
    [[nodiscard]] bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize) { m_autoSize = autoSize; }

private:
    bool m_autoSize = false;
};

} // namespace tk
