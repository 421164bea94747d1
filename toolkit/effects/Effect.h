#pragma once

#include "toolkit/visual/PaintEffect.h"
#include "toolkit/core/TreeObject.h"
#include "toolkit/visual/Triggers.h"

#include <QString>

namespace tk {

class TControl;

// An effect placed as a child of a control and painted with it. Its Trigger names the state
// condition under which the control's look turns it on ('IsFocused=true'); the trigger handling
// switches it with setEnabled().
class TEffect : public TTreeObject, public IPaintEffect, public ITriggerFollower {
public:
    explicit TEffect(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TEffect"); }
    static void registerClass();

    [[nodiscard]] QString trigger() const { return m_trigger; }
    void setTrigger(const QString& trigger) { m_trigger = trigger; }

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    // Switches the effect; the control it belongs to is repainted when this changes anything.
    void setEnabled(bool enabled);
    // Switched on while its Trigger conditions hold, when a state they name changes.
    void followTrigger(const TControl& control, QStringView trigger) override;

    [[nodiscard]] bool isEffectActive() const override { return m_enabled; }
    void paintBehind(QPainter& painter, const TControl& control) override;
    void paintOver(QPainter& painter, const TControl& control) override;

    // The control the effect is painted with, or nullptr.
    [[nodiscard]] TControl* parentControl() const;

protected:
    // Repaints the control the effect belongs to (after a setting that changes the picture).
    void effectChanged();

private:
    QString m_trigger;
    bool m_enabled = true;
};

} // namespace tk
