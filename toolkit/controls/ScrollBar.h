#pragma once

#include "toolkit/controls/RangeValue.h"
#include "toolkit/controls/Orientation.h"
#include "toolkit/controls/StyledControl.h"

namespace tk {

class TTrack;

// A scroll bar: Value runs from Min to Max - ViewportSize. Its look holds a track ("track", or
// "htrack"/"vtrack" by orientation) whose thumb is as long as the viewport's share of the range
// and can be dragged, and arrow buttons ("leftbutton"/"rightbutton" or "topbutton"/
// "bottombutton") that step the value by SmallChange. OnChange fires at every change of Value.
class TScrollBar : public TStyledControl {
public:
    explicit TScrollBar(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TScrollBar"); }
    static void registerClass();

    [[nodiscard]] float min() const { return m_range.min; }
    void setMin(float min);
    [[nodiscard]] float max() const { return m_range.max; }
    void setMax(float max);
    [[nodiscard]] float value() const { return m_range.value; }
    // Clamped into Min..Max - ViewportSize; setting the value it has fires nothing.
    void setValue(float value);
    // How much of the range is seen at once (a page); it sets the thumb's length.
    [[nodiscard]] float viewportSize() const { return m_range.viewportSize; }
    void setViewportSize(float size);
    // The step of an arrow button and of one notch of the mouse wheel.
    [[nodiscard]] float smallChange() const { return m_smallChange; }
    void setSmallChange(float change) { m_smallChange = change; }
    [[nodiscard]] TOrientation orientation() const { return m_orientation; }
    void setOrientation(TOrientation orientation);

    void setOnChange(TNotifyEvent handler) { m_onChange = std::move(handler); }

    // A bar that hides itself shows nothing while its range has nothing to scroll (Max - Min
    // within ViewportSize) and comes back as soon as it has; it keeps its place in the layout
    // either way, so the content beside it keeps its size.
    [[nodiscard]] bool hidesWhenIdle() const { return m_hidesWhenIdle; }
    void setHidesWhenIdle(bool hides);
    // Something to scroll: the range is longer than the viewport.
    [[nodiscard]] bool canScroll() const { return m_range.span() > 0.0f; }

    // The bound track of the present orientation; nullptr before the look is taken.
    [[nodiscard]] TTrack* track() const { return m_track; }

    bool mouseWheel(Qt::KeyboardModifiers modifiers, int delta) override;

protected:
    void applyStyle() override;
    void freeStyle() override;
    void loaded() override;

private:
    // Passes the range to the track and shows the parts of the present orientation only.
    void updateParts();
    void rangeChanged();

    RangeValue m_range;
    float m_smallChange = 1.0f;
    TOrientation m_orientation = TOrientation::Horizontal;
    bool m_hidesWhenIdle = false;
    TNotifyEvent m_onChange;
    TTrack* m_track = nullptr;
};

} // namespace tk
