#pragma once

#include "toolkit/controls/StyledControl.h"

#include <functional>

namespace tk {

// The part of a slider or scroll bar that the user drags. It takes the mouse itself (so its
// look can follow IsMouseOver) and reports the drag to the control that placed it.
class TThumb : public TStyledControl {
public:
    enum class DragPhase { Start, Move, End };
    // Called with the phase and the pointer in window (absolute) coordinates.
    using DragHandler = std::function<void(DragPhase phase, PointF absolute)>;

    explicit TThumb(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TThumb"); }

    void setDragHandler(DragHandler handler) { m_dragHandler = std::move(handler); }
    [[nodiscard]] bool isDragging() const { return m_dragging; }

    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local) override;
    void mouseMove(Qt::KeyboardModifiers modifiers, PointF local) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local) override;

private:
    DragHandler m_dragHandler;
    bool m_dragging = false;
};

} // namespace tk
