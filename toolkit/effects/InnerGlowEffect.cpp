/*
 * Paints a soft band along the inside of the control's outline, on top of the control, using the
 * same helper as TGlowEffect. The setters skip equal values and repaint the parent control after
 * storing a new one.
 */
#include "toolkit/effects/InnerGlowEffect.h"

#include "toolkit/visual/Control.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/effects/SoftEdge.h"

namespace tk {

TInnerGlowEffect::TInnerGlowEffect(TComponent* owner)
    : TEffect(owner)
{
}

void TInnerGlowEffect::setSoftness(float softness)
{
    if (softness == m_softness)
        return;
    // Stored before effectChanged(), so the repaint is asked for with the new softness in place.
    m_softness = softness;
    effectChanged();
}

void TInnerGlowEffect::setGlowColor(AlphaColor color)
{
    if (color == m_glowColor)
        return;
    m_glowColor = color;
    effectChanged();
}

void TInnerGlowEffect::setOpacity(float opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    effectChanged();
}

void TInnerGlowEffect::paintOver(QPainter& painter, const TControl& control)
{
    // Drawn in paintOver() because the control's own look would cover a band inside the outline if
    // it were painted behind.
    paintSoftBand(painter, control.lookOutline(), m_glowColor, m_opacity, softnessRadius(m_softness), false);
}

void TInnerGlowEffect::registerClass()
{
    ClassBuilder<TInnerGlowEffect>("TInnerGlowEffect", u"TEffect")
        .floatProp("Softness", &TInnerGlowEffect::softness, &TInnerGlowEffect::setSoftness)
        .colorProp("GlowColor", &TInnerGlowEffect::glowColor, &TInnerGlowEffect::setGlowColor)
        .floatProp("Opacity", &TInnerGlowEffect::opacity, &TInnerGlowEffect::setOpacity);
}

} // namespace tk
