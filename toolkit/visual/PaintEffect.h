#pragma once

class QPainter;

namespace tk {

class TControl;

// An effect drawn with the control it is a child of (a glow around it, a shadow under it).
// Effects are asked before the control paints itself and after its children.
class IPaintEffect {
public:
    virtual ~IPaintEffect() = default;
    [[nodiscard]] virtual bool isEffectActive() const = 0;
    // Painter in the control's local coordinates, at the control's opacity.
    virtual void paintBehind(QPainter& painter, const TControl& control) = 0;
    virtual void paintOver(QPainter& painter, const TControl& control) = 0;
    // How far outside the control's rectangle the effect reaches.
    [[nodiscard]] virtual float reach() const = 0;
};

} // namespace tk
