/*
 * Paints a control's shadow as a filled, shifted copy of its rectangle with a soft band around it.
 * The setters skip unchanged values and otherwise report through effectChanged(). offset() and
 * reach() are worked out afresh from the current fields, so nothing needs refreshing after a
 * change.
 */
#include "toolkit/effects/ShadowEffect.h"

#include "toolkit/visual/Control.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/effects/SoftEdge.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace tk {

TShadowEffect::TShadowEffect(TComponent* owner)
    : TEffect(owner)
{
}

void TShadowEffect::setDistance(float distance)
{
    if (distance == m_distance)
        return;
    // reach() depends on the distance, so the change is reported under both the old and the new
    // extent; setSoftness() does the same.
    effectChanged();
    m_distance = distance;
    effectChanged();
}

void TShadowEffect::setDirection(float degrees)
{
    if (degrees == m_direction)
        return;
    // Turning the shadow leaves reach() as it was, so one report is enough.
    m_direction = degrees;
    effectChanged();
}

void TShadowEffect::setSoftness(float softness)
{
    if (softness == m_softness)
        return;
    effectChanged();
    m_softness = softness;
    effectChanged();
}

void TShadowEffect::setOpacity(float opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    effectChanged();
}

void TShadowEffect::setShadowColor(AlphaColor color)
{
    if (color == m_shadowColor)
        return;
    m_shadowColor = color;
    effectChanged();
}

PointF TShadowEffect::offset() const
{
    const double a = m_direction * std::numbers::pi / 180.0;
    // With the defaults, 3 pixels at 45 degrees give about (2.12, 2.12).
    return {static_cast<float>(m_distance * std::cos(a)), static_cast<float>(m_distance * std::sin(a))};
}

float TShadowEffect::reach() const
{
    // The whole distance counts whatever the direction, so this bounds the shift on either axis:
    // distance 3 and softness 0.5 give 3 + 10 = 13.
    return std::abs(m_distance) + static_cast<float>(softnessRadius(m_softness));
}

void TShadowEffect::paintBehind(QPainter& painter, const TControl& control)
{
    if (m_opacity <= 0.0f || alpha(m_shadowColor) == 0)
        return;
    const PointF d = offset();
    const RectF r = control.localRect().translated(d.x, d.y);
    const int radius = softnessRadius(m_softness);
    // The core is as dark as the soft band's inner edge would be, so the two meet without a step.
    QColor core = toQColor(m_shadowColor);
    // Opacity is capped at 1 just as paintSoftBand() caps it, so core and band start from the same
    // alpha.
    core.setAlphaF(core.alphaF() * std::min(1.0f, m_opacity));
    painter.fillRect(r.toQRectF(), core);
    paintSoftBand(painter, RoundedRect{r}, m_shadowColor, m_opacity, radius, true);
}

void TShadowEffect::registerClass()
{
    ClassBuilder<TShadowEffect>("TShadowEffect", u"TEffect")
        .floatProp("Distance", &TShadowEffect::distance, &TShadowEffect::setDistance)
        .floatProp("Direction", &TShadowEffect::direction, &TShadowEffect::setDirection)
        .floatProp("Softness", &TShadowEffect::softness, &TShadowEffect::setSoftness)
        .floatProp("Opacity", &TShadowEffect::opacity, &TShadowEffect::setOpacity)
        .colorProp("ShadowColor", &TShadowEffect::shadowColor, &TShadowEffect::setShadowColor);
}

} // namespace tk
