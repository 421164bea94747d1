#pragma once

#include "toolkit/effects/Effect.h"
#include "toolkit/graphics/AlphaColor.h"

namespace tk {

// A soft halo of GlowColor around the outline of the control's look (its rectangle with the
// corners of its shape), painted behind the control. It reaches about Softness x 20 pixels out
// (a softness of 0.2 gives four pixels).
class TGlowEffect : public TEffect {
public:
    explicit TGlowEffect(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TGlowEffect"); }
    static void registerClass();

    [[nodiscard]] float softness() const { return m_softness; }
    void setSoftness(float softness);
    [[nodiscard]] AlphaColor glowColor() const { return m_glowColor; }
    void setGlowColor(AlphaColor color);
    [[nodiscard]] float opacity() const { return m_opacity; }
    void setOpacity(float opacity);

    void paintBehind(QPainter& painter, const TControl& control) override;
    [[nodiscard]] float reach() const override;

private:
    float m_softness = 0.4f;
    AlphaColor m_glowColor = 0xFFFFD700U;
    float m_opacity = 0.9f;
};

} // namespace tk
