#pragma once

#include "toolkit/animation/Animation.h"
#include "toolkit/graphics/RectF.h"

namespace tk {

// Drives the four sides of a rectangle property of its parent ("Margins", "Padding"): each of
// PropertyName.Left, .Top, .Right and .Bottom that resolves to a float property moves from its
// side of StartValue to its side of StopValue.
class TRectAnimation : public TAnimation {
public:
    explicit TRectAnimation(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TRectAnimation"); }
    static void registerClass();

    [[nodiscard]] QString propertyName() const { return m_propertyName; }
    void setPropertyName(const QString& path) { m_propertyName = path; }
    [[nodiscard]] const RectF& startValue() const { return m_startValue; }
    void setStartValue(const RectF& value) { m_startValue = value; }
    [[nodiscard]] const RectF& stopValue() const { return m_stopValue; }
    void setStopValue(const RectF& value) { m_stopValue = value; }

protected:
    void firstFrame() override;
    void processAnimation() override;

private:
    QString m_propertyName;
    RectF m_startValue;
    RectF m_stopValue;
};

} // namespace tk
