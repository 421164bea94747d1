/*
 * Strokes a single straight segment chosen by the line type, with its position taken from
 * shapeRect() at each paint.
 */
#include "toolkit/shapes/Line.h"

#include "toolkit/core/ClassBuilder.h"

#include <QPainter>
#include <QPainterPath>

namespace tk {

TLine::TLine(TComponent* owner)
    : TShape(owner)
{
}

void TLine::setLineType(TLineType type)
{
    if (type == m_lineType)
        return;
    m_lineType = type;
    repaint();
}

void TLine::paint(QPainter& painter)
{
    // With no fill to draw, an invisible stroke leaves nothing to paint.
    if (!isStroked() || !stroke().isVisible())
        return;
    const RectF r = shapeRect();
    QPainterPath path;
    switch (m_lineType) {
    case TLineType::Diagonal:
        path.moveTo(r.left, r.top);
        path.lineTo(r.right, r.bottom);
        break;
    case TLineType::Top:
        // Top and left lines run the full length of the control, taking only their distance from
        // the edge from shapeRect(); the diagonal stays within that rectangle at both ends.
        path.moveTo(0, r.top);
        path.lineTo(width(), r.top);
        break;
    case TLineType::Left:
        path.moveTo(r.left, 0);
        path.lineTo(r.left, height());
        break;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    strokeOutline(painter, path, localRect().toQRectF());
    painter.restore();
}

void TLine::registerClass()
{
    ClassBuilder<TLine>("TLine", u"TShape")
        .enumProp<TLineType>("LineType", &TLine::lineType, &TLine::setLineType,
                             {{"ltDiagonal", TLineType::Diagonal}, {"ltTop", TLineType::Top}, {"ltLeft", TLineType::Left}});
}

} // namespace tk
