#pragma once

#include "toolkit/controls/RangeValue.h"
#include "toolkit/controls/Orientation.h"
#include "toolkit/controls/StyledControl.h"
#include "toolkit/controls/Thumb.h"

namespace tk {

// A slider: the part "thumb" moves over the part "htrack" (or "vtrack" when vertical) and stands
// for Value within Min..Max. A press on the track sets the clicked fraction of the track's
// length; dragging the thumb follows the pointer; Home, End and the arrow keys step the value.
// OnChange fires once for every change of the value and never when it stays the same.
class TTrackBar : public TStyledControl {
public:
    explicit TTrackBar(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TTrackBar"); }
    static void registerClass();

    [[nodiscard]] float min() const { return m_range.min; }
    void setMin(float min);
    [[nodiscard]] float max() const { return m_range.max; }
    void setMax(float max);
    [[nodiscard]] float value() const { return m_range.value; }
    // Clamps into Min..Max and, with a Frequency, snaps to Min plus a whole number of steps.
    void setValue(float value);
    // The step values snap to; 0 lets every value through.
    [[nodiscard]] float frequency() const { return m_frequency; }
    void setFrequency(float frequency);
    // With tracking on, dragging the thumb changes the value at each move; otherwise only when
    // the thumb is let go.
    [[nodiscard]] bool tracking() const { return m_tracking; }
    void setTracking(bool tracking) { m_tracking = tracking; }
    [[nodiscard]] TOrientation orientation() const { return m_orientation; }
    void setOrientation(TOrientation orientation);
    // Kept for definitions; a slider's thumb has the size its look gives it.
    [[nodiscard]] float viewportSize() const { return m_viewportSize; }
    void setViewportSize(float size) { m_viewportSize = size; }

    void setOnChange(TNotifyEvent handler) { m_onChange = std::move(handler); }

    // The track the value is measured along, in this control's coordinates (the whole control
    // when the look has no track part).
    [[nodiscard]] RectF trackRect() const;
    // The value a pointer at `local` stands for.
    [[nodiscard]] float valueAt(PointF local) const;

    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local) override;
    void mouseMove(Qt::KeyboardModifiers modifiers, PointF local) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local) override;
    bool keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers) override;

protected:
    void applyStyle() override;
    void freeStyle() override;
    void resized() override;
    void loaded() override;
    // The bound track part of the present orientation; nullptr without a look.
    [[nodiscard]] TControl* trackPart() const;

private:
    [[nodiscard]] float normalized(float value) const;
    [[nodiscard]] float along(PointF p) const { return m_orientation == TOrientation::Horizontal ? p.x : p.y; }
    void placeThumb();
    void dragTo(PointF local);
    void endDrag(PointF local);
    void thumbDragged(TThumb::DragPhase phase, PointF absolute);

    RangeValue m_range{0.0f, 10.0f};
    float m_frequency = 0.0f;
    float m_viewportSize = 0.0f;
    bool m_tracking = true;
    TOrientation m_orientation = TOrientation::Horizontal;
    TNotifyEvent m_onChange;

    TControl* m_hTrack = nullptr;
    TControl* m_vTrack = nullptr;
    TThumb* m_thumb = nullptr;
    // The thumb's size as its look gives it; along the track it keeps that length.
    SizeF m_thumbDesignSize;
    // While the pointer drags: how far it was from the thumb's centre when pressed, and the
    // value the thumb shows when tracking is off.
    bool m_dragging = false;
    float m_grabOffset = 0.0f;
    float m_pendingValue = 0.0f;
};

} // namespace tk
