#include "toolkit/controls/ProgressBar.h"

#include "toolkit/styles/StyleAnimations.h"
#include "toolkit/core/ClassBuilder.h"

#include <algorithm>

namespace tk {

TProgressBar::TProgressBar(TComponent* owner)
    : TStyledControl(owner)
{
    // A progress bar has no behaviour of its own and takes no mouse input. Taking it would raise
    // "IsMouseOver" and "IsPressed", and any raised trigger stops every running triggered
    // animation of the look: the shine band (triggered by 'IsVisible=true') would stop for good.
    setHitTest(false);
}

void TProgressBar::setMin(float min)
{
    m_range.min = min;
    if (!isLoading())
        m_range.value = m_range.clamped(m_range.value);
    updateIndicator();
}

void TProgressBar::setMax(float max)
{
    m_range.max = max;
    if (!isLoading())
        m_range.value = m_range.clamped(m_range.value);
    updateIndicator();
}

void TProgressBar::setValue(float value)
{
    // A definition may give Value before Min and Max; it is clamped once all are known.
    m_range.value = isLoading() ? value : m_range.clamped(value);
    updateIndicator();
}

void TProgressBar::setOrientation(TOrientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    updateIndicator();
}

void TProgressBar::loaded()
{
    TStyledControl::loaded();
    m_range.value = m_range.clamped(m_range.value);
    updateIndicator();
}

void TProgressBar::applyStyle()
{
    TStyledControl::applyStyle();
    m_hTrack = stylePart<TControl>(u"htrack");
    m_hIndicator = stylePart<TControl>(u"hindicator");
    m_vTrack = stylePart<TControl>(u"vtrack");
    m_vIndicator = stylePart<TControl>(u"vindicator");
    updateIndicator();
    // The shine band sweeps the fill for as long as the bar exists; nothing else starts it.
    // Only the track of the bar's own direction is shown, so only its band is started.
    TControl* track = m_orientation == TOrientation::Horizontal ? m_hTrack : m_vTrack;
    if (TControl* moving = track ? track : styleResource())
        startFreeRunningAnimations(*moving);
}

void TProgressBar::freeStyle()
{
    m_hTrack = m_hIndicator = m_vTrack = m_vIndicator = nullptr;
    TStyledControl::freeStyle();
}

void TProgressBar::resized()
{
    TStyledControl::resized();
    updateIndicator();
}

void TProgressBar::updateIndicator()
{
    const bool horizontal = m_orientation == TOrientation::Horizontal;
    // Only the track of the bar's own direction is shown.
    if (m_hTrack && m_vTrack && m_hTrack != m_vTrack) {
        m_hTrack->setVisible(horizontal);
        m_vTrack->setVisible(!horizontal);
    }
    TControl* track = horizontal ? m_hTrack : m_vTrack;
    TControl* indicator = horizontal ? m_hIndicator : m_vIndicator;
    if (indicator) {
        const float fraction = m_range.fraction(m_range.value);
        const TControl* along = track ? track : indicator->parentControl();
        if (horizontal) {
            const float inner = along ? std::max(0.0f, along->width() - indicator->padding().horizontal()) : 0.0f;
            indicator->setWidth(inner * fraction);
        } else {
            const float inner = along ? std::max(0.0f, along->height() - indicator->padding().vertical()) : 0.0f;
            indicator->setHeight(inner * fraction);
        }
    }
    repaint();
}

void TProgressBar::registerClass()
{
    ClassBuilder<TProgressBar>("TProgressBar", u"TStyledControl")
        .styled()
        .floatProp("Min", &TProgressBar::min, &TProgressBar::setMin)
        .floatProp("Max", &TProgressBar::max, &TProgressBar::setMax)
        .floatProp("Value", &TProgressBar::value, &TProgressBar::setValue)
        .enumProp<TOrientation>("Orientation", &TProgressBar::orientation, &TProgressBar::setOrientation,
                                {{"orHorizontal", TOrientation::Horizontal}, {"orVertical", TOrientation::Vertical}});
}

} // namespace tk
