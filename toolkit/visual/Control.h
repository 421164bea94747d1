#pragma once

#include "toolkit/visual/AlignLayout.h"
#include "toolkit/core/TreeObject.h"
#include "toolkit/core/NotifyEvent.h"
#include "toolkit/graphics/PointF.h"
#include "toolkit/graphics/RectF.h"
#include "toolkit/graphics/RectMargins.h"
#include "toolkit/graphics/RoundedRect.h"

#include <Qt>

class QPainter;

namespace tk {

class IControlHost;
class IRepaintSink;

// Which part of a control's painting a pass takes: all of it; only its own look (the effects
// behind it and its paint); or only what lies over that look (its children, what it paints over
// them and the effects over it).
enum class TreePart { Whole, Look, OverLook };

// A visual object with a rectangle of its own: position relative to its parent, size, alignment,
// opacity over its whole subtree, visibility, enabled state, hit testing, scale and input.
//
// Padding is the outer spacing a control keeps from its neighbours and its parent's edges when it
// is aligned; Margins is the inner spacing its aligned children keep from its own edges.
class TControl : public TTreeObject {
public:
    explicit TControl(TComponent* owner = nullptr);
    ~TControl() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TControl"); }
    static void registerClass();

    // Geometry, relative to the parent.
    [[nodiscard]] PointF position() const { return m_position; }
    void setPosition(PointF position);
    [[nodiscard]] float x() const { return m_position.x; }
    [[nodiscard]] float y() const { return m_position.y; }
    void setX(float x) { setPosition({x, m_position.y}); }
    void setY(float y) { setPosition({m_position.x, y}); }
    [[nodiscard]] float width() const { return m_width; }
    [[nodiscard]] float height() const { return m_height; }
    void setWidth(float width) { setSize(width, m_height); }
    void setHeight(float height) { setSize(m_width, height); }
    void setSize(float width, float height);
    void setBounds(float x, float y, float width, float height);
    // The rectangle in the parent's coordinates (before scaling).
    [[nodiscard]] RectF boundsRect() const { return {m_position.x, m_position.y, m_position.x + m_width, m_position.y + m_height}; }
    [[nodiscard]] RectF localRect() const { return {0, 0, m_width, m_height}; }

    [[nodiscard]] TAlignLayout align() const { return m_align; }
    void setAlign(TAlignLayout align);
    [[nodiscard]] const RectMargins& padding() const { return m_padding; }
    void setPadding(const RectMargins& padding);
    [[nodiscard]] const RectMargins& margins() const { return m_margins; }
    void setMargins(const RectMargins& margins);

    [[nodiscard]] float opacity() const { return m_opacity; }
    void setOpacity(float opacity);
    // A disabled control and everything in it are drawn at this share of their opacity.
    static constexpr float DisabledOpacity = 0.6f;
    // The opacity the control is painted with over its parent: its own, reduced while disabled.
    [[nodiscard]] float paintOpacity() const { return m_enabled ? m_opacity : m_opacity * DisabledOpacity; }
    [[nodiscard]] bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    // Visible itself and every ancestor control visible.
    [[nodiscard]] bool isShown() const;
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Enabled itself and every ancestor control enabled.
    [[nodiscard]] bool isEffectivelyEnabled() const;
    [[nodiscard]] bool hitTest() const { return m_hitTest; }
    void setHitTest(bool hitTest) { m_hitTest = hitTest; }
    [[nodiscard]] bool clipChildren() const { return m_clipChildren; }
    void setClipChildren(bool clip);
    // Scale about the control's top-left corner, applied to the control and its children.
    [[nodiscard]] float scaleX() const { return m_scaleX; }
    [[nodiscard]] float scaleY() const { return m_scaleY; }
    void setScaleX(float s);
    void setScaleY(float s);
    [[nodiscard]] int tabOrder() const { return m_tabOrder; }
    void setTabOrder(int order) { m_tabOrder = order; }
    [[nodiscard]] bool canFocus() const { return m_canFocus; }
    void setCanFocus(bool canFocus) { m_canFocus = canFocus; }
    [[nodiscard]] Qt::CursorShape cursor() const { return m_cursor; }
    void setCursor(Qt::CursorShape cursor) { m_cursor = cursor; }
    // Design-time only: accepted and kept, never acted upon.
    [[nodiscard]] bool designVisible() const { return m_designVisible; }
    void setDesignVisible(bool v) { m_designVisible = v; }
    // A locked control is part of a look: it cannot be edited by a designer. Kept for style copies.
    [[nodiscard]] bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }

    // States that style triggers follow.
    [[nodiscard]] bool isMouseOver() const { return m_isMouseOver; }
    [[nodiscard]] bool isPressed() const { return m_isPressed; }
    [[nodiscard]] bool isFocused() const;
    [[nodiscard]] bool isVisibleState() const { return m_visible; }

    void setOnClick(TNotifyEvent handler) { m_onClick = std::move(handler); }
    [[nodiscard]] const TNotifyEvent& onClick() const { return m_onClick; }

    [[nodiscard]] TControl* parentControl() const;
    [[nodiscard]] IControlHost* host() const;

    // Coordinates: local (this control's own) and absolute (the window's client area).
    [[nodiscard]] PointF localToAbsolute(PointF local) const;
    [[nodiscard]] PointF absoluteToLocal(PointF absolute) const;
    [[nodiscard]] RectF absoluteRect() const;
    // Maps a rectangle of this control's space to its parent's space.
    [[nodiscard]] RectF mapRectToParent(const RectF& local) const;

    // Asks for the control's area to be painted again (coalesced by the window).
    void repaint();
    // Asks for the control's own look to be painted again while its children and everything
    // over it stay as they are (a 3D view's new frame).
    void repaintLook();
    // Asks for a part of the control's area (local coordinates) to be painted again.
    void repaintRect(const RectF& local);
    // Lays out the aligned children again.
    void realign();

    // The outline the control's look shows, in local coordinates, which glows and shadows
    // follow: a shape's own outline; for a control that draws nothing itself, that of its first
    // visible child filling it (a look's background); otherwise the control's rectangle.
    [[nodiscard]] virtual RoundedRect lookOutline() const;

    // Paints this control and its children (or only the part asked for); the painter is in the
    // parent's coordinates.
    void paintTree(QPainter& painter, TreePart part = TreePart::Whole);
    // The same, leaving out the children whose painting cannot reach `reach` (in the parent's
    // coordinates): they would paint nothing there.
    void paintTree(QPainter& painter, TreePart part, const QRectF& reach);
    // The control's own look changes often by itself while what lies over it stays (a 3D view
    // showing an animation): the window keeps what lies over it as a picture.
    [[nodiscard]] virtual bool hasLiveLook() const { return false; }
    // The control's own look covers its whole rectangle with opaque pixels, so nothing beneath
    // it shows through.
    [[nodiscard]] virtual bool isOpaque() const { return false; }
    // Whether the control paints anything over its children itself (paintOver).
    [[nodiscard]] virtual bool paintsOverChildren() const { return true; }
    // How far past its rectangle painting the control itself can reach: its own overflow (wide
    // strokes, text) or the reach of an effect it carries, with a margin for anti-aliasing.
    [[nodiscard]] float paintReach() const;
    // The part of the parent's space that painting this control and its children can touch.
    [[nodiscard]] RectF paintBounds() const;
    // The topmost visible, enabled control at a point of this control's space that takes the
    // mouse (this control itself included); nullptr if none.
    [[nodiscard]] TControl* controlAt(PointF local);

    // Input, in local coordinates; the window calls these.
    virtual void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local);
    virtual void mouseMove(Qt::KeyboardModifiers modifiers, PointF local);
    virtual void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local);
    // Returns true when the wheel was used.
    virtual bool mouseWheel(Qt::KeyboardModifiers modifiers, int delta);
    // Returns true when the key was used (Tab is then not taken for focus moves).
    virtual bool keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers);
    // A complete click (press and release over the control); fires OnClick.
    virtual void click();
    void setMouseOver(bool over);
    void setPressed(bool pressed);
    // The window moved the focus to or away from this control.
    virtual void focusChanged(bool focused);

    // Offers a state trigger ("IsMouseOver") to the style animations and effects below this control.
    virtual void applyTriggers(QStringView trigger);

protected:
    // Called before each paint of the control (a styled control takes its look here).
    virtual void prepareForPaint() {}
    // Paints the control's own look, in local coordinates, beneath its children.
    virtual void paint(QPainter& painter) {}
    // Paints over the children (focus marks and the like).
    virtual void paintOver(QPainter& painter) {}
    // Called after the size changed and the children were laid out again.
    virtual void resized() {}
    void childAdded(TTreeObject* child) override;
    void childRemoved(TTreeObject* child) override;
    // A control that overrides this calls it too: it forgets what the old parent was.
    void parentChanged() override;
    void loaded() override;
    // Outside this much around its rectangle a control never paints (glows, wide strokes).
    [[nodiscard]] virtual float paintOverflow() const { return 0.0f; }

private:
    void sizeOrPlaceChanged(bool sizeChanged);
    void paintTreeReaching(QPainter& painter, TreePart part, const QRectF* reach);
    void forgetParent();
    [[nodiscard]] IRepaintSink* repaintSink(RectF& rectInSink) const;

    PointF m_position;
    float m_width = 0.0f;
    float m_height = 0.0f;
    TAlignLayout m_align = TAlignLayout::None;
    RectMargins m_padding;
    RectMargins m_margins;
    float m_opacity = 1.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    int m_tabOrder = -1;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_hitTest = true;
    bool m_clipChildren = false;
    bool m_canFocus = false;
    bool m_designVisible = true;
    bool m_locked = false;
    bool m_isMouseOver = false;
    bool m_isPressed = false;
    bool m_aligning = false;
    TNotifyEvent m_onClick;
    // The parent as a control (null when it is none, or not a control), worked out once per
    // parent: every repaint and realignment walks up the tree, and a cast at each step was
    // the larger part of a progress bar's step. Forgotten when the parent changes, and when a
    // parent control is destroyed (its children then see it as the plain object it becomes).
    mutable const TTreeObject* m_parentSeen = nullptr;
    mutable TControl* m_parentAsControl = nullptr;
};

} // namespace tk
