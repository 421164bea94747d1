/*
 * Maps a value to a thumb position and a dragged thumb back to a value. thumbGeometry supplies the
 * measures for both directions, so placeThumb and thumbDragged must keep using it to stay exact
 * inverses. Drags and clicks beside the thumb go through setValue, which moves the thumb and fires
 * OnChange, while setRange moves it silently.
 */
#include "toolkit/controls/Track.h"

#include "toolkit/visual/PartGeometry.h"
#include "toolkit/core/ClassBuilder.h"

#include <algorithm>

namespace tk {

namespace {

// A thumb never gets shorter than this, so a long document still leaves something to drag.
constexpr float kMinThumbLength = 8.0f;

} // namespace

TTrack::TTrack(TComponent* owner)
    : TStyledControl(owner)
{
}

void TTrack::setValue(float value)
{
    // While loading, the value is kept as given: with the default Max of 100, a Value of 150 read
    // before a Max of 200 would be cut to 100.
    if (!isLoading())
        value = m_range.clamped(value);
    if (value == m_range.value)
        return;
    m_range.value = value;
    placeThumb();
    if (!isLoading() && m_onChange)
        m_onChange(this);
}

void TTrack::setMin(float min)
{
    setRange(min, m_range.max, m_range.viewportSize, m_range.value);
}

void TTrack::setMax(float max)
{
    setRange(m_range.min, max, m_range.viewportSize, m_range.value);
}

void TTrack::setViewportSize(float size)
{
    setRange(m_range.min, m_range.max, size, m_range.value);
}

// No OnChange here, even if the clamp alters the value. TScrollBar calls this from its own update,
// and an event would lead back into its setValue.
void TTrack::setRange(float min, float max, float viewportSize, float value)
{
    m_range.min = min;
    m_range.max = max;
    m_range.viewportSize = std::max(0.0f, viewportSize);
    m_range.value = isLoading() ? value : m_range.clamped(value);
    placeThumb();
}

void TTrack::setOrientation(TOrientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    placeThumb();
}

void TTrack::applyStyle()
{
    TStyledControl::applyStyle();
    m_thumb = stylePart<TThumb>(u"thumb");
    if (m_thumb) {
        // Must be read before placeThumb overwrites the thumb's size. It gives the length when
        // there is no viewport: a 12 by 20 thumb is 12 long horizontally and 20 vertically.
        m_thumbDesignSize = {m_thumb->width(), m_thumb->height()};
        m_thumb->setDragHandler([this](TThumb::DragPhase phase, PointF absolute) { thumbDragged(phase, absolute); });
    }
    placeThumb();
}

void TTrack::freeStyle()
{
    if (m_thumb)
        m_thumb->setDragHandler({});
    m_thumb = nullptr;
    TStyledControl::freeStyle();
}

void TTrack::resized()
{
    TStyledControl::resized();
    placeThumb();
}

void TTrack::thumbGeometry(float& start, float& room, float& length) const
{
    const bool horizontal = m_orientation == TOrientation::Horizontal;
    // The thumb's padding serves as the gap between the track's edges and the thumb's path.
    const RectMargins pad = m_thumb ? m_thumb->padding() : RectMargins{};
    start = horizontal ? pad.left : pad.top;
    const float full = std::max(0.0f, horizontal ? width() - pad.horizontal() : height() - pad.vertical());
    const float range = m_range.max - m_range.min;
    // On a 200 wide track without padding, range 0..100 and viewport 25 give a length of 50 and
    // room of 150. A viewport of 1 would give 2 and is raised to 8. On a track shorter than 8 the
    // lower limit drops to the full length, which keeps the clamp's bounds in order.
    if (m_range.viewportSize > 0.0f && range > 0.0f)
        length = std::clamp(full * m_range.viewportSize / range, std::min(full, kMinThumbLength), full);
    else
        length = std::min(full, horizontal ? m_thumbDesignSize.width : m_thumbDesignSize.height);
    room = full - length;
}

void TTrack::placeThumb()
{
    if (!m_thumb)
        return;
    float start = 0, room = 0, length = 0;
    thumbGeometry(start, room, length);
    // With that 200 wide track and Value 30, the span is 75, the fraction 0.4 and the thumb starts
    // at 0.4 * 150 = 60.
    const float fraction = m_range.fraction(m_range.value);
    const RectMargins& pad = m_thumb->padding();
    // The thumb may sit deeper in the look than directly in the track, and its bounds are relative
    // to its parent, so the offset between the two is added.
    const TControl* holder = m_thumb->parentControl();
    const PointF origin = holder ? originOffset(*holder, *this) : PointF{};
    if (m_orientation == TOrientation::Horizontal)
        m_thumb->setBounds(origin.x + start + fraction * room, origin.y + pad.top, length, height() - pad.vertical());
    else
        m_thumb->setBounds(origin.x + pad.left, origin.y + start + fraction * room, width() - pad.horizontal(), length);
}

void TTrack::thumbDragged(TThumb::DragPhase phase, PointF absolute)
{
    const float pointer = along(absoluteToLocal(absolute));
    float start = 0, room = 0, length = 0;
    thumbGeometry(start, room, length);
    if (phase == TThumb::DragPhase::Start) {
        const RectF thumb = rectInAncestor(*m_thumb, *this);
        // Remembers where the thumb was gripped, so it does not jump to put its edge under the
        // pointer at the first move.
        m_grabOffset = pointer - (m_orientation == TOrientation::Horizontal ? thumb.left : thumb.top);
        return;
    }
    const float span = m_range.span();
    // A thumb that fills the track, or an empty range, leaves nothing to drag; this also prevents
    // a division by zero below.
    if (room <= 0.0f || span <= 0.0f)
        return;
    // A thumb at 60 gripped at 70 has offset 10. Moving to 85 gives (85 - 10) / 150 = 0.5, and a
    // span of 75 from Min 0 makes the value 37.5.
    const float fraction = std::clamp((pointer - m_grabOffset - start) / room, 0.0f, 1.0f);
    setValue(m_range.min + fraction * span);
}

void TTrack::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local)
{
    TStyledControl::mouseDown(button, modifiers, local);
    if (button != Qt::LeftButton || !m_thumb)
        return;
    const RectF thumb = rectInAncestor(*m_thumb, *this);
    const float pointer = along(local);
    // Without a viewport a page is a tenth of the range, so 10 for 0..100. A press moves one page
    // towards the pointer, and setValue stops it at the ends; a press on the thumb itself changes
    // nothing here.
    const float page = m_range.viewportSize > 0.0f ? m_range.viewportSize : (m_range.max - m_range.min) / 10.0f;
    if (pointer < (m_orientation == TOrientation::Horizontal ? thumb.left : thumb.top))
        setValue(m_range.value - page);
    else if (pointer > (m_orientation == TOrientation::Horizontal ? thumb.right : thumb.bottom))
        setValue(m_range.value + page);
}

void TTrack::registerClass()
{
    ClassBuilder<TTrack>("TTrack", u"TStyledControl")
        .styled()
        .floatProp("Min", &TTrack::min, &TTrack::setMin)
        .floatProp("Max", &TTrack::max, &TTrack::setMax)
        .floatProp("Value", &TTrack::value, &TTrack::setValue)
        .floatProp("ViewportSize", &TTrack::viewportSize, &TTrack::setViewportSize)
        .enumProp<TOrientation>("Orientation", &TTrack::orientation, &TTrack::setOrientation,
                                {{"orHorizontal", TOrientation::Horizontal}, {"orVertical", TOrientation::Vertical}});
}

} // namespace tk
