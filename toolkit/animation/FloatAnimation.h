#pragma once

#include "toolkit/animation/Animation.h"

namespace tk {

// Drives a float property of its parent, named by a dotted path ("RotationAngle.X",
// "Position.x", "Parent.Opacity"), from StartValue to StopValue. A path that names nothing
// writable leaves the animation without effect.
class TFloatAnimation : public TAnimation {
public:
    explicit TFloatAnimation(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TFloatAnimation"); }
    static void registerClass();

    [[nodiscard]] QString propertyName() const { return m_propertyName; }
    void setPropertyName(const QString& path) { m_propertyName = path; }
    [[nodiscard]] float startValue() const { return m_startValue; }
    void setStartValue(float value) { m_startValue = value; }
    [[nodiscard]] float stopValue() const { return m_stopValue; }
    void setStopValue(float value) { m_stopValue = value; }

protected:
    void firstFrame() override;
    void processAnimation() override;

private:
    QString m_propertyName;
    float m_startValue = 0.0f;
    float m_stopValue = 0.0f;
};

} // namespace tk
