/*
 * Paints a soft band outside the control's outline, before the control itself. Each setter ignores
 * an equal value, and otherwise stores the new one and asks for a repaint through effectChanged().
 */
#include "toolkit/effects/GlowEffect.h"

#include "toolkit/visual/Control.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/effects/SoftEdge.h"

namespace tk {

TGlowEffect::TGlowEffect(TComponent* owner)
    : TEffect(owner)
{
}

void TGlowEffect::setSoftness(float softness)
{
    if (softness == m_softness)
        return;
    // A smaller halo leaves pixels of the larger one, so the old reach is repainted too.
    effectChanged();
    m_softness = softness;
    effectChanged();
}

void TGlowEffect::setGlowColor(AlphaColor color)
{
    if (color == m_glowColor)
        return;
    m_glowColor = color;
    effectChanged();
}

void TGlowEffect::setOpacity(float opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    effectChanged();
}

float TGlowEffect::reach() const
{
    // Must use the same radius as paintBehind(); a smaller reach would leave part of the halo out
    // of the repainted area.
    return static_cast<float>(softnessRadius(m_softness));
}

void TGlowEffect::paintBehind(QPainter& painter, const TControl& control)
{
    // The final true puts the band outside the outline; TInnerGlowEffect passes false.
    paintSoftBand(painter, control.lookOutline(), m_glowColor, m_opacity, softnessRadius(m_softness), true);
}

void TGlowEffect::registerClass()
{
    ClassBuilder<TGlowEffect>("TGlowEffect", u"TEffect")
        .floatProp("Softness", &TGlowEffect::softness, &TGlowEffect::setSoftness)
        .colorProp("GlowColor", &TGlowEffect::glowColor, &TGlowEffect::setGlowColor)
        .floatProp("Opacity", &TGlowEffect::opacity, &TGlowEffect::setOpacity);
}

} // namespace tk
