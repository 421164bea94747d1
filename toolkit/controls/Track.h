#pragma once

#include "toolkit/controls/RangeValue.h"
#include "toolkit/controls/Orientation.h"
#include "toolkit/controls/StyledControl.h"
#include "toolkit/controls/Thumb.h"

namespace tk {

// The channel of a scroll bar with its "thumb" part. The thumb's length is the viewport's share
// of the range (ViewportSize / (Max - Min)) of the track's length, and its place stands for Value
// within Min..Max - ViewportSize. Dragging the thumb follows the pointer; a press beside the
// thumb moves the value by one viewport towards the pointer.
class TTrack : public TStyledControl {
public:
    explicit TTrack(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TTrack"); }
    static void registerClass();

    [[nodiscard]] float min() const { return m_range.min; }
    void setMin(float min);
    [[nodiscard]] float max() const { return m_range.max; }
    void setMax(float max);
    [[nodiscard]] float value() const { return m_range.value; }
    // Clamped into Min..Max - ViewportSize; fires OnChange when it changes.
    void setValue(float value);
    [[nodiscard]] float viewportSize() const { return m_range.viewportSize; }
    void setViewportSize(float size);
    [[nodiscard]] TOrientation orientation() const { return m_orientation; }
    void setOrientation(TOrientation orientation);
    // Sets the whole range at once without firing OnChange (the owner of the track does that).
    void setRange(float min, float max, float viewportSize, float value);

    void setOnChange(TNotifyEvent handler) { m_onChange = std::move(handler); }

    // The bound thumb; nullptr before the look is taken.
    [[nodiscard]] TThumb* thumb() const { return m_thumb; }

    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local) override;

protected:
    void applyStyle() override;
    void freeStyle() override;
    void resized() override;

private:
    [[nodiscard]] float along(PointF p) const { return m_orientation == TOrientation::Horizontal ? p.x : p.y; }
    // The length the thumb moves in and the thumb's length, in this control's coordinates.
    void thumbGeometry(float& start, float& room, float& length) const;
    void placeThumb();
    void thumbDragged(TThumb::DragPhase phase, PointF absolute);

    RangeValue m_range;
    TOrientation m_orientation = TOrientation::Horizontal;
    TNotifyEvent m_onChange;
    TThumb* m_thumb = nullptr;
    // The thumb's size as its look gives it, its length when there is no viewport.
    SizeF m_thumbDesignSize;
    float m_grabOffset = 0.0f;
};

} // namespace tk
