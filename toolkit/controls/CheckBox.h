#pragma once

#include "toolkit/controls/TextControl.h"

namespace tk {

// A check box. It toggles when the left button is pressed on it (on the press, not the
// release) and on Enter or Space while it has the focus. Each change of IsChecked fires OnChange
// once and raises the trigger "IsChecked"; a stored value applied while loading fires nothing.
// A check box has no pressed state: a press raises no "IsPressed".
class TCheckBox : public TTextControl {
public:
    explicit TCheckBox(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TCheckBox"); }
    static void registerClass();

    [[nodiscard]] bool isChecked() const { return m_checked; }
    // Setting the value it already has does nothing.
    void setChecked(bool checked);

    void setOnChange(TNotifyEvent handler) { m_onChange = std::move(handler); }

    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local) override;
    bool keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers) override;

protected:
    void applyStyle() override;

private:
    bool m_checked = false;
    TNotifyEvent m_onChange;
};

} // namespace tk
