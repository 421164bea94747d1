#pragma once

#include "toolkit/controls/RangeValue.h"
#include "toolkit/controls/Orientation.h"
#include "toolkit/controls/StyledControl.h"

namespace tk {

// A bar whose fill shows Value within Min..Max. It sizes the part "hindicator" inside "htrack"
// (or "vindicator" inside "vtrack" when vertical) to (Value - Min) / (Max - Min) of the track's
// inner length, the length the indicator's own padding leaves. It takes no mouse input (HitTest
// is off by default), so the mouse never stops the shine band of its look.
class TProgressBar : public TStyledControl {
public:
    explicit TProgressBar(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TProgressBar"); }
    static void registerClass();

    [[nodiscard]] float min() const { return m_range.min; }
    void setMin(float min);
    [[nodiscard]] float max() const { return m_range.max; }
    void setMax(float max);
    [[nodiscard]] float value() const { return m_range.value; }
    // The value is clamped into Min..Max.
    void setValue(float value);
    [[nodiscard]] TOrientation orientation() const { return m_orientation; }
    void setOrientation(TOrientation orientation);

protected:
    void applyStyle() override;
    void freeStyle() override;
    void resized() override;
    void loaded() override;

private:
    void updateIndicator();

    RangeValue m_range;
    TOrientation m_orientation = TOrientation::Horizontal;
    TControl* m_hTrack = nullptr;
    TControl* m_hIndicator = nullptr;
    TControl* m_vTrack = nullptr;
    TControl* m_vIndicator = nullptr;
};

} // namespace tk
