/*
 * Turns pointer and key input into a slider's value and keeps the thumb standing over it. A press
 * or drag, from the control itself or from the thumb's drag handler, passes through valueAt and
 * normalized and ends in setValue, which moves the thumb and fires OnChange. With tracking off a
 * drag changes only m_pendingValue, and endDrag commits it. Parts are bound in applyStyle and
 * dropped in freeStyle, so placeThumb has to cope with null ones. During loading the value is
 * stored raw, and loaded() normalizes it.
 */
#include "toolkit/controls/TrackBar.h"

#include "toolkit/visual/ControlHost.h"
#include "toolkit/visual/PartGeometry.h"
#include "toolkit/core/ClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace tk {

TTrackBar::TTrackBar(TComponent* owner)
    : TStyledControl(owner)
{
    setCanFocus(true);
}

float TTrackBar::normalized(float value) const
{
    // Steps are counted from min, not from zero: with min 1 and frequency 2, 4.2 lies 1.6 steps
    // up, rounds to 2 and gives 5. Clamping comes last because rounding can carry a value past the
    // end of the range.
    if (m_frequency > 0.0f)
        value = m_range.min + std::round((value - m_range.min) / m_frequency) * m_frequency;
    return m_range.clamped(value);
}

void TTrackBar::setValue(float value)
{
    // A definition may give Value before Min and Max, and its handler is bound only after the
    // stored value: it is kept as given and clamped, silently, once loading ends.
    if (isLoading()) {
        m_range.value = value;
        return;
    }
    value = normalized(value);
    // The test follows normalizing, so a drag that stays within one step fires nothing.
    if (value == m_range.value)
        return;
    // Value and thumb are up to date before the handler runs; a handler that sets the same value
    // again stops at the test above.
    m_range.value = value;
    placeThumb();
    if (m_onChange)
        m_onChange(this);
}

void TTrackBar::setMin(float min)
{
    m_range.min = min;
    if (!isLoading())
        setValue(m_range.value);
    // Needed even when setValue returned early: an unchanged value can stand at another place once
    // the range has changed.
    placeThumb();
}

void TTrackBar::setMax(float max)
{
    m_range.max = max;
    if (!isLoading())
        setValue(m_range.value);
    placeThumb();
}

void TTrackBar::setFrequency(float frequency)
{
    m_frequency = std::max(0.0f, frequency);
    if (!isLoading())
        setValue(m_range.value);
}

void TTrackBar::setOrientation(TOrientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    placeThumb();
}

void TTrackBar::loaded()
{
    TStyledControl::loaded();
    // Written directly instead of through setValue, which would fire OnChange here because the
    // loading flag is already cleared.
    m_range.value = normalized(m_range.value);
    placeThumb();
}

TControl* TTrackBar::trackPart() const
{
    return m_orientation == TOrientation::Horizontal ? m_hTrack : m_vTrack;
}

RectF TTrackBar::trackRect() const
{
    // A hidden track counts as no track, and the whole control is measured instead.
    if (const TControl* track = trackPart(); track && track->isVisible())
        return rectInAncestor(*track, *this);
    return localRect();
}

float TTrackBar::valueAt(PointF local) const
{
    const RectF track = trackRect();
    const bool horizontal = m_orientation == TOrientation::Horizontal;
    const float length = horizontal ? track.width() : track.height();
    const float start = horizontal ? track.left : track.top;
    // Pointers beyond the ends count as the ends, and a track without length gives min. For a
    // track starting at 10 and 200 long, a pointer at 60 gives 0.25, which is 2.5 in a range of 0
    // to 10. The result is not snapped; callers pass it through normalized.
    const float fraction = length > 0.0f ? std::clamp((along(local) - start) / length, 0.0f, 1.0f) : 0.0f;
    return m_range.min + fraction * (m_range.max - m_range.min);
}

void TTrackBar::applyStyle()
{
    TStyledControl::applyStyle();
    m_hTrack = stylePart<TControl>(u"htrack");
    m_vTrack = stylePart<TControl>(u"vtrack");
    m_thumb = stylePart<TThumb>(u"thumb");
    // Read before placeThumb first sets the bounds, since afterwards the size across the track is
    // the stretched one.
    if (m_thumb)
        m_thumbDesignSize = {m_thumb->width(), m_thumb->height()};
    if (m_thumb)
        m_thumb->setDragHandler([this](TThumb::DragPhase phase, PointF absolute) { thumbDragged(phase, absolute); });
    placeThumb();
}

void TTrackBar::freeStyle()
{
    // The handler captures this slider and uses m_thumb, so it is taken off before the pointer is
    // cleared and the base class runs. A drag in progress ends here without committing its pending
    // value.
    if (m_thumb)
        m_thumb->setDragHandler({});
    m_hTrack = m_vTrack = nullptr;
    m_thumb = nullptr;
    m_dragging = false;
    TStyledControl::freeStyle();
}

void TTrackBar::resized()
{
    TStyledControl::resized();
    placeThumb();
}

void TTrackBar::placeThumb()
{
    const bool horizontal = m_orientation == TOrientation::Horizontal;
    // Only the track of the slider's own direction is shown.
    if (m_hTrack && m_vTrack && m_hTrack != m_vTrack) {
        // Must come before trackRect() below, which passes over a hidden track. When both names
        // are bound to one part it is left alone, as the second call would undo the first.
        m_hTrack->setVisible(horizontal);
        m_vTrack->setVisible(!horizontal);
    }
    if (!m_thumb)
        return;
    // With tracking off the thumb runs ahead of the real value during a drag.
    const float shown = (m_dragging && !m_tracking) ? m_pendingValue : m_range.value;
    const float fraction = m_range.fraction(shown);
    const RectF track = trackRect();
    const RectMargins& pad = m_thumb->padding();
    // The thumb's centre stands over the value's place on the track; across the track it
    // spans the whole slider less its padding (a negative padding lets it stand out).
    const TControl* holder = m_thumb->parentControl();
    // The thumb may sit inside another part, so its place is shifted from the slider's coordinates
    // into those of its parent.
    const PointF origin = holder ? originOffset(*holder, *this) : PointF{};
    if (horizontal) {
        // With a track from 10, 200 wide, a fraction of 0.25 and a thumb 20 wide, the centre is 60
        // and the left edge 50, before the origin is added.
        const float centre = track.left + fraction * track.width();
        const float length = m_thumbDesignSize.width;
        m_thumb->setBounds(origin.x + centre - length / 2, origin.y + pad.top, length, height() - pad.vertical());
    } else {
        const float centre = track.top + fraction * track.height();
        const float length = m_thumbDesignSize.height;
        m_thumb->setBounds(origin.x + pad.left, origin.y + centre - length / 2, width() - pad.horizontal(), length);
    }
}

void TTrackBar::dragTo(PointF local)
{
    // Taking off the grab offset keeps the thumb from jumping to centre itself under the pointer.
    const float centre = along(local) - m_grabOffset;
    const PointF at = m_orientation == TOrientation::Horizontal ? PointF{centre, local.y} : PointF{local.x, centre};
    const float v = normalized(valueAt(at));
    if (m_tracking) {
        setValue(v);
    } else {
        m_pendingValue = v;
        placeThumb();
    }
}

void TTrackBar::endDrag(PointF local)
{
    // A release without a drag must not commit a pending value left from an earlier one.
    if (!m_dragging)
        return;
    dragTo(local);
    // Cleared before the commit, so with tracking off the OnChange handler runs when the drag is
    // over and the thumb shows the real value again.
    m_dragging = false;
    if (!m_tracking)
        setValue(m_pendingValue);
    placeThumb();
}

void TTrackBar::thumbDragged(TThumb::DragPhase phase, PointF absolute)
{
    // The thumb moves during the drag, so its reports come in absolute coordinates and are
    // converted afresh for each phase.
    const PointF local = absoluteToLocal(absolute);
    switch (phase) {
    case TThumb::DragPhase::Start: {
        // A press on the thumb gives the slider the focus, as a press on its track does.
        if (canFocus()) {
            if (IControlHost* h = host())
                h->setFocusedControl(this);
        }
        const RectF thumb = rectInAncestor(*m_thumb, *this);
        const float centre = m_orientation == TOrientation::Horizontal ? (thumb.left + thumb.right) / 2
                                                                       : (thumb.top + thumb.bottom) / 2;
        // Pressing at 53 on a thumb centred at 50 stores 3, which dragTo takes off every later
        // position.
        m_grabOffset = along(local) - centre;
        // Until the first move the thumb must go on showing the present value, not one left from
        // an earlier drag.
        m_pendingValue = m_range.value;
        m_dragging = true;
        break;
    }
    case TThumb::DragPhase::Move:
        if (m_dragging)
            dragTo(local);
        break;
    case TThumb::DragPhase::End:
        endDrag(local);
        break;
    }
}

void TTrackBar::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local)
{
    TStyledControl::mouseDown(button, modifiers, local);
    if (button != Qt::LeftButton)
        return;
    // A press on the track jumps there and goes on dragging the thumb from its centre.
    m_grabOffset = 0.0f;
    m_pendingValue = normalized(valueAt(local));
    m_dragging = true;
    if (m_tracking)
        setValue(m_pendingValue);
    // With tracking off setValue was not called, so this is what moves the thumb to the pressed
    // place.
    placeThumb();
}

void TTrackBar::mouseMove(Qt::KeyboardModifiers modifiers, PointF local)
{
    TStyledControl::mouseMove(modifiers, local);
    if (m_dragging)
        dragTo(local);
}

void TTrackBar::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local)
{
    TStyledControl::mouseUp(button, modifiers, local);
    if (button == Qt::LeftButton)
        endDrag(local);
}

bool TTrackBar::keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    // These keys count as handled even when the value is already at its end and nothing changes.
    // Both directions work in either orientation.
    switch (key) {
    case Qt::Key_Home:
        setValue(m_range.min);
        return true;
    case Qt::Key_End:
        setValue(m_range.max);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        setValue(m_range.value - 1.0f);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        setValue(m_range.value + 1.0f);
        return true;
    default:
        return TStyledControl::keyDown(key, text, modifiers);
    }
}

void TTrackBar::registerClass()
{
    ClassBuilder<TTrackBar>("TTrackBar", u"TStyledControl")
        .styled()
        .floatProp("Min", &TTrackBar::min, &TTrackBar::setMin)
        .floatProp("Max", &TTrackBar::max, &TTrackBar::setMax)
        .floatProp("Value", &TTrackBar::value, &TTrackBar::setValue)
        .floatProp("Frequency", &TTrackBar::frequency, &TTrackBar::setFrequency)
        .floatProp("ViewportSize", &TTrackBar::viewportSize, &TTrackBar::setViewportSize)
        .boolProp("Tracking", &TTrackBar::tracking, &TTrackBar::setTracking)
        .enumProp<TOrientation>("Orientation", &TTrackBar::orientation, &TTrackBar::setOrientation,
                                {{"orHorizontal", TOrientation::Horizontal}, {"orVertical", TOrientation::Vertical}})
        .eventProp("OnChange", &TTrackBar::setOnChange);
}

} // namespace tk
