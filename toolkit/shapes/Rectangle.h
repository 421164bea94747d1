#pragma once

#include "toolkit/shapes/Corners.h"
#include "toolkit/shapes/Shape.h"

namespace tk {

// A rectangle with optionally shaped corners; its stroke may be drawn on some sides only (a
// status bar has a border line on its top side alone).
class TRectangle : public TShape {
public:
    explicit TRectangle(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TRectangle"); }
    static void registerClass();

    [[nodiscard]] float xRadius() const { return m_xRadius; }
    void setXRadius(float radius);
    [[nodiscard]] float yRadius() const { return m_yRadius; }
    void setYRadius(float radius);
    [[nodiscard]] TCorners corners() const { return m_corners; }
    void setCorners(TCorners corners);
    [[nodiscard]] TCornerType cornerType() const { return m_cornerType; }
    void setCornerType(TCornerType type);
    [[nodiscard]] TSides sides() const { return m_sides; }
    void setSides(TSides sides);

    // The outline that is filled (and stroked when every side is drawn), in local coordinates.
    [[nodiscard]] virtual QPainterPath outline() const;
    // The outer edge of the shape with its round corners (other corner kinds count as square).
    [[nodiscard]] RoundedRect lookOutline() const override;

protected:
    void paint(QPainter& painter) override;

private:
    float m_xRadius = 0.0f;
    float m_yRadius = 0.0f;
    TCorners m_corners = kAllCorners;
    TCornerType m_cornerType = TCornerType::Round;
    TSides m_sides = kAllSides;
};

} // namespace tk
