#pragma once

#include "toolkit/shapes/Rectangle.h"

namespace tk {

// The side of a callout rectangle its pointer sticks out of.
enum class TCalloutPosition { Top, Left, Bottom, Right };

// A rectangle with a triangular pointer: the body leaves room for the pointer along one side,
// and the pointer, CalloutWidth wide at its base, reaches CalloutLength out to that edge. Its
// base is centred on the side, moved along it by CalloutOffset.
class TCalloutRectangle : public TRectangle {
public:
    explicit TCalloutRectangle(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TCalloutRectangle"); }
    static void registerClass();

    [[nodiscard]] float calloutWidth() const { return m_calloutWidth; }
    void setCalloutWidth(float width);
    [[nodiscard]] float calloutLength() const { return m_calloutLength; }
    void setCalloutLength(float length);
    [[nodiscard]] TCalloutPosition calloutPosition() const { return m_calloutPosition; }
    void setCalloutPosition(TCalloutPosition position);
    [[nodiscard]] float calloutOffset() const { return m_calloutOffset; }
    void setCalloutOffset(float offset);

    [[nodiscard]] QPainterPath outline() const override;

private:
    float m_calloutWidth = 23.0f;
    float m_calloutLength = 11.0f;
    TCalloutPosition m_calloutPosition = TCalloutPosition::Top;
    float m_calloutOffset = 0.0f;
};

} // namespace tk
