#pragma once

#include "toolkit/shapes/Corners.h"
#include "toolkit/shapes/Shape.h"

namespace tk {

// A rectangle whose listed corners are rounded with half its shorter side, so that a flat
// round rectangle has fully round ends.
class TRoundRect : public TShape {
public:
    explicit TRoundRect(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TRoundRect"); }
    static void registerClass();

    [[nodiscard]] TCorners corners() const { return m_corners; }
    void setCorners(TCorners corners);

    [[nodiscard]] RoundedRect lookOutline() const override;

protected:
    void paint(QPainter& painter) override;

private:
    TCorners m_corners = kAllCorners;
};

} // namespace tk
