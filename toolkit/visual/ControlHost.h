#pragma once

#include <QString>

class QWidget;

namespace tk {

class TControl;
class TTreeObject;

// What a control needs from the window it lies in: focus, mouse capture and the window's style.
class IControlHost {
public:
    virtual ~IControlHost() = default;

    [[nodiscard]] virtual TControl* focusedControl() const = 0;
    // Moves the keyboard focus; nullptr takes it away from every control.
    virtual void setFocusedControl(TControl* control) = 0;
    // The root of the window's own style sheet, or nullptr when it has none.
    [[nodiscard]] virtual TTreeObject* styleSheet() const = 0;
    // The native widget, as the owner of dialogs; nullptr when the window is not shown natively.
    [[nodiscard]] virtual QWidget* nativeWidget() const = 0;
    // A control is about to go away or become unusable: forget it as focus, capture or hover.
    virtual void controlGone(TControl* control) = 0;
};

} // namespace tk
