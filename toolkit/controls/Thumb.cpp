/*
 * Turns left-button mouse input into Start, Move and End calls to the drag handler. The thumb does
 * not move itself: its handler's owner does. Points are passed in absolute coordinates, because
 * local ones would shift as the thumb moves under the pointer.
 */
#include "toolkit/controls/Thumb.h"

namespace tk {

TThumb::TThumb(TComponent* owner)
    : TStyledControl(owner)
{
}

void TThumb::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local)
{
    TStyledControl::mouseDown(button, modifiers, local);
    if (button != Qt::LeftButton)
        return;
    m_dragging = true;
    if (m_dragHandler)
        m_dragHandler(DragPhase::Start, localToAbsolute(local));
}

void TThumb::mouseMove(Qt::KeyboardModifiers modifiers, PointF local)
{
    TStyledControl::mouseMove(modifiers, local);
    if (m_dragging && m_dragHandler)
        m_dragHandler(DragPhase::Move, localToAbsolute(local));
}

void TThumb::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local)
{
    TStyledControl::mouseUp(button, modifiers, local);
    if (button != Qt::LeftButton || !m_dragging)
        return;
    // Cleared before the call, so isDragging is already false when the handler gets End.
    m_dragging = false;
    if (m_dragHandler)
        m_dragHandler(DragPhase::End, localToAbsolute(local));
}

} // namespace tk
