#pragma once

#include "toolkit/effects/Effect.h"
#include "toolkit/graphics/AlphaColor.h"
#include "toolkit/graphics/PointF.h"

namespace tk {

// A soft shadow of the control's rectangle painted behind it, moved Distance pixels in the
// Direction (degrees clockwise from the x axis, as y grows downward), its edge softened over
// about Softness x 20 pixels.
class TShadowEffect : public TEffect {
public:
    explicit TShadowEffect(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TShadowEffect"); }
    static void registerClass();

    [[nodiscard]] float distance() const { return m_distance; }
    void setDistance(float distance);
    [[nodiscard]] float direction() const { return m_direction; }
    void setDirection(float degrees);
    [[nodiscard]] float softness() const { return m_softness; }
    void setSoftness(float softness);
    [[nodiscard]] float opacity() const { return m_opacity; }
    void setOpacity(float opacity);
    [[nodiscard]] AlphaColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(AlphaColor color);

    // How far the shadow is moved from the control.
    [[nodiscard]] PointF offset() const;

    void paintBehind(QPainter& painter, const TControl& control) override;
    [[nodiscard]] float reach() const override;

private:
    float m_distance = 3.0f;
    float m_direction = 45.0f;
    float m_softness = 0.3f;
    float m_opacity = 0.6f;
    AlphaColor m_shadowColor = claBlack;
};

} // namespace tk
