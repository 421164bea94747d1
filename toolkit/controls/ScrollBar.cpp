/*
 * Keeps a range and its value in step with a track and arrow buttons found in the look. Input from
 * the track, the buttons or the wheel goes through setValue, which clamps, stores, updates the
 * parts and then fires OnChange. updateParts carries the state the other way, into the track
 * through setRange, which fires no event, so the two do not call each other in a loop. While
 * loading, values are stored unclamped and no event fires.
 */
#include "toolkit/controls/ScrollBar.h"

#include "toolkit/controls/Track.h"
#include "toolkit/core/ClassBuilder.h"

#include <algorithm>

namespace tk {

TScrollBar::TScrollBar(TComponent* owner)
    : TStyledControl(owner)
{
}

void TScrollBar::setValue(float value)
{
    // Definitions may give Value before the range; it is clamped when loading ends.
    if (!isLoading())
        value = m_range.clamped(value);
    if (value == m_range.value)
        return;
    // The parts are updated before the event, so a handler that looks at the track finds the new
    // value there.
    m_range.value = value;
    updateParts();
    if (!isLoading() && m_onChange)
        m_onChange(this);
}

void TScrollBar::rangeChanged()
{
    if (isLoading()) {
        updateParts();
        return;
    }
    // A smaller range can push the value out. With Min 0, Max 100, ViewportSize 20 and Value 80,
    // setting Max to 50 makes 30 the highest value, so setValue(30) runs, which updates the parts
    // and fires OnChange.
    const float v = m_range.clamped(m_range.value);
    if (v != m_range.value) {
        setValue(v);
        return;
    }
    updateParts();
}

void TScrollBar::setMin(float min)
{
    m_range.min = min;
    rangeChanged();
}

void TScrollBar::setMax(float max)
{
    m_range.max = max;
    rangeChanged();
}

void TScrollBar::setViewportSize(float size)
{
    // A negative size counts as 0, since it would otherwise raise the highest value above Max.
    m_range.viewportSize = std::max(0.0f, size);
    rangeChanged();
}

void TScrollBar::setOrientation(TOrientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    if (styleResource()) {
        // The track of the other direction is another part of the look.
        freeStyle();
        applyStyle();
    }
    updateParts();
}

void TScrollBar::loaded()
{
    TStyledControl::loaded();
    // Written directly rather than through setValue, so this clamp fires no OnChange.
    m_range.value = m_range.clamped(m_range.value);
    updateParts();
}

bool TScrollBar::mouseWheel(Qt::KeyboardModifiers, int delta)
{
    const float before = m_range.value;
    // A notch is 120 units and a positive delta lowers the value: from 50 with SmallChange 1, a
    // delta of 120 gives 49 and one of 60 gives 49.5. The result is true only if the value moved,
    // so a turn at the end of the range returns false.
    setValue(m_range.value - static_cast<float>(delta) / 120.0f * m_smallChange);
    return m_range.value != before;
}

void TScrollBar::applyStyle()
{
    TStyledControl::applyStyle();
    const bool horizontal = m_orientation == TOrientation::Horizontal;
    // A part named "track" serves both orientations and wins over the named pair. A part of that
    // name that is not a TTrack yields nullptr, and the search goes on.
    m_track = stylePart<TTrack>(u"track");
    if (!m_track)
        m_track = stylePart<TTrack>(horizontal ? u"htrack" : u"vtrack");
    if (m_track) {
        m_track->setOrientation(m_orientation);
        m_track->setOnChange([this](TComponent*) { setValue(m_track->value()); });
    }
    // The sign is fixed when the handler is made, but SmallChange and the value are read at the
    // click, so later changes to them count.
    const auto step = [this](float sign) { return [this, sign](TComponent*) { setValue(m_range.value + sign * m_smallChange); }; };
    if (auto* b = stylePart<TControl>(horizontal ? u"leftbutton" : u"topbutton"))
        b->setOnClick(step(-1.0f));
    if (auto* b = stylePart<TControl>(horizontal ? u"rightbutton" : u"bottombutton"))
        b->setOnClick(step(1.0f));
    updateParts();
}

void TScrollBar::freeStyle()
{
    if (m_track)
        m_track->setOnChange({});
    m_track = nullptr;
    TStyledControl::freeStyle();
}

void TScrollBar::updateParts()
{
    const bool horizontal = m_orientation == TOrientation::Horizontal;
    // "track" is not in this list, so a look with one shared track keeps it shown in both
    // orientations.
    const std::pair<QStringView, bool> parts[] = {
        {u"htrack", horizontal},     {u"leftbutton", horizontal}, {u"rightbutton", horizontal},
        {u"vtrack", !horizontal},    {u"topbutton", !horizontal}, {u"bottombutton", !horizontal}};
    for (const auto& [name, shown] : parts) {
        if (auto* part = stylePart<TControl>(name))
            part->setVisible(shown);
    }
    if (m_track)
        m_track->setRange(m_range.min, m_range.max, m_range.viewportSize, m_range.value);
    // Only the look is hidden: the bar itself stays visible, so aligned neighbours keep their place.
    if (TControl* look = styleResource())
        look->setVisible(!m_hidesWhenIdle || canScroll());
    repaint();
}

void TScrollBar::setHidesWhenIdle(bool hides)
{
    if (hides == m_hidesWhenIdle)
        return;
    m_hidesWhenIdle = hides;
    updateParts();
}

void TScrollBar::registerClass()
{
    ClassBuilder<TScrollBar>("TScrollBar", u"TStyledControl")
        .styled()
        .floatProp("Min", &TScrollBar::min, &TScrollBar::setMin)
        .floatProp("Max", &TScrollBar::max, &TScrollBar::setMax)
        .floatProp("Value", &TScrollBar::value, &TScrollBar::setValue)
        .floatProp("ViewportSize", &TScrollBar::viewportSize, &TScrollBar::setViewportSize)
        .floatProp("SmallChange", &TScrollBar::smallChange, &TScrollBar::setSmallChange)
        .enumProp<TOrientation>("Orientation", &TScrollBar::orientation, &TScrollBar::setOrientation,
                                {{"orHorizontal", TOrientation::Horizontal}, {"orVertical", TOrientation::Vertical}})
        .eventProp("OnChange", &TScrollBar::setOnChange);
}

} // namespace tk
