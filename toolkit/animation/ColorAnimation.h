#pragma once

#include "toolkit/animation/Animation.h"
#include "toolkit/graphics/AlphaColor.h"

namespace tk {

// Drives a colour property of its parent ("Fill.Color") from StartValue to StopValue, each
// channel on its own, fractions cut off.
class TColorAnimation : public TAnimation {
public:
    explicit TColorAnimation(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TColorAnimation"); }
    static void registerClass();

    [[nodiscard]] QString propertyName() const { return m_propertyName; }
    void setPropertyName(const QString& path) { m_propertyName = path; }
    [[nodiscard]] AlphaColor startValue() const { return m_startValue; }
    void setStartValue(AlphaColor value) { m_startValue = value; }
    [[nodiscard]] AlphaColor stopValue() const { return m_stopValue; }
    void setStopValue(AlphaColor value) { m_stopValue = value; }

protected:
    void firstFrame() override;
    void processAnimation() override;

private:
    QString m_propertyName;
    AlphaColor m_startValue = claWhite;
    AlphaColor m_stopValue = claWhite;
};

} // namespace tk
