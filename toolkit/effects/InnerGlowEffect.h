#pragma once

#include "toolkit/effects/Effect.h"
#include "toolkit/graphics/AlphaColor.h"

namespace tk {

// A soft band of GlowColor inside the control's edges, painted over the control and its
// children; it reaches about Softness x 20 pixels in.
class TInnerGlowEffect : public TEffect {
public:
    explicit TInnerGlowEffect(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TInnerGlowEffect"); }
    static void registerClass();

    [[nodiscard]] float softness() const { return m_softness; }
    void setSoftness(float softness);
    [[nodiscard]] AlphaColor glowColor() const { return m_glowColor; }
    void setGlowColor(AlphaColor color);
    [[nodiscard]] float opacity() const { return m_opacity; }
    void setOpacity(float opacity);

    void paintOver(QPainter& painter, const TControl& control) override;
    [[nodiscard]] float reach() const override { return 0.0f; }

private:
    float m_softness = 0.4f;
    AlphaColor m_glowColor = 0xFFFFD700U;
    float m_opacity = 0.9f;
};

} // namespace tk
