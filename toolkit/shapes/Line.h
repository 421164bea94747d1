#pragma once

#include "toolkit/shapes/Shape.h"

namespace tk {

// Where a line runs: corner to corner (ltDiagonal), along the top edge (ltTop) or along the
// left edge (ltLeft).
enum class TLineType { Diagonal, Top, Left };

// A straight stroked line; it has no area to fill.
class TLine : public TShape {
public:
    explicit TLine(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TLine"); }
    static void registerClass();

    [[nodiscard]] TLineType lineType() const { return m_lineType; }
    void setLineType(TLineType type);

protected:
    void paint(QPainter& painter) override;

private:
    TLineType m_lineType = TLineType::Diagonal;
};

} // namespace tk
