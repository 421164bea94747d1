#pragma once

#include "toolkit/graphics/AlphaColor.h"
#include "toolkit/scene3d/Control3D.h"
#include "toolkit/scene3d/GridLine.h"

#include <vector>

namespace tk {

// A net of straight lines, one pixel wide, in the grid's own plane z = 0, drawn unlit and
// blended over what lies behind (see gridLines() for which lines and which colours).
class TGrid3D : public TControl3D {
public:
    explicit TGrid3D(TComponent* owner = nullptr);
    ~TGrid3D() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TGrid3D"); }
    static void registerClass();

    // Every how many spacings a line is a mark line (drawn with alpha $A0).
    [[nodiscard]] float marks() const { return m_marks; }
    void setMarks(float marks);
    // The spacing of the lines, in the grid's own units.
    [[nodiscard]] float frequency() const { return m_frequency; }
    void setFrequency(float frequency);
    [[nodiscard]] AlphaColor lineColor() const { return m_lineColor; }
    void setLineColor(AlphaColor color);

    // The lines in the grid's own space, with their colours at the grid's own opacity.
    [[nodiscard]] std::vector<GridLine> lines() const;

protected:
    void render(const SceneFrame& frame, const Matrix3D& toScene, float opacity) override;
    void sizeChanged() override;

private:
    const std::vector<GridLine>& linesAt(float opacity);

    float m_marks = 4.0f;
    float m_frequency = 1.0f;
    AlphaColor m_lineColor = 0x50505050U;
    // The lines last drawn, kept while the settings and the opacity they were made for hold.
    std::vector<GridLine> m_lines;
    float m_linesOpacity = -1.0f;
};

} // namespace tk
