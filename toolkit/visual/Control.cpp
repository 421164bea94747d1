/*
 * Gives a control its geometry, state, hit testing, painting and property table. The geometry
 * setters repaint the old area, store the value and repaint the new one; a new size also lays out
 * the children through alignControls. Repaint requests climb the parent chain, mapped into each
 * parent's coordinates, until a parent that is no control takes them as an IRepaintSink. Painting
 * runs the other way, from parent to children. Changes of mouse, focus and visibility state end in
 * applyTriggers, which passes them to offerTrigger.
 */
#include "toolkit/visual/Control.h"

#include "toolkit/core/ClassBuilder.h"
#include "toolkit/visual/Triggers.h"
#include "toolkit/visual/ControlHost.h"
#include "toolkit/visual/PaintEffect.h"
#include "toolkit/visual/RepaintSink.h"

#include <QPainter>

#include <algorithm>
#include <optional>
#include <cmath>

namespace tk {

TControl::TControl(TComponent* owner)
    : TTreeObject(owner)
{
}

TControl::~TControl()
{
    // Done here, before the base class is destroyed, because host() needs the parent chain to find
    // the host.
    if (IControlHost* h = host())
        h->controlGone(this);
    // Children may have cached this object as their parent control. They drop it now, so that none
    // is left with a pointer to a destroyed control.
    for (TTreeObject* child : children()) {
        if (auto* c = dynamic_cast<TControl*>(child))
            c->forgetParent();
    }
}

TControl* TControl::parentControl() const
{
    TTreeObject* p = parent();
    // The cast is kept together with the parent it was made for and repeated only when parent()
    // differs, as the climbs below ask for it at each level. The key is a bare address, so a new
    // parent at a dead one's address would match if forgetParent had not cleared it.
    if (p != m_parentSeen) {
        m_parentAsControl = dynamic_cast<TControl*>(p);
        m_parentSeen = p;
    }
    return m_parentAsControl;
}

void TControl::parentChanged()
{
    forgetParent();
}

void TControl::forgetParent()
{
    // What is seen for no parent is no parent control.
    m_parentSeen = nullptr;
    m_parentAsControl = nullptr;
}

IControlHost* TControl::host() const
{
    // Climbs through parents of any kind, controls or not, and asks only the root for the
    // interface. The result is null while the tree hangs in no host.
    const TTreeObject* o = this;
    while (o->parent())
        o = o->parent();
    return dynamic_cast<IControlHost*>(const_cast<TTreeObject*>(o));
}

bool TControl::isFocused() const
{
    IControlHost* h = host();
    return h && h->focusedControl() == this;
}

void TControl::setPosition(PointF position)
{
    if (position == m_position)
        return;
    // This repaint must come before the assignment, as it covers the place being left; the one in
    // sizeOrPlaceChanged covers the new place. Without it the old picture would stay on screen.
    repaint();
    m_position = position;
    sizeOrPlaceChanged(false);
}

void TControl::setSize(float width, float height)
{
    // Negative sizes become zero before the comparison, so setting -5 on a control of width 0
    // counts as no change.
    width = std::max(0.0f, width);
    height = std::max(0.0f, height);
    if (width == m_width && height == m_height)
        return;
    repaint();
    m_width = width;
    m_height = height;
    sizeOrPlaceChanged(true);
}

void TControl::setBounds(float x, float y, float width, float height)
{
    width = std::max(0.0f, width);
    height = std::max(0.0f, height);
    // Place and size are stored together so that the children are laid out once at most. A pure
    // move needs no layout, because children are placed in this control's own coordinates.
    const bool sizeChanged = width != m_width || height != m_height;
    if (!sizeChanged && m_position == PointF{x, y})
        return;
    repaint();
    m_position = {x, y};
    m_width = width;
    m_height = height;
    sizeOrPlaceChanged(sizeChanged);
}

void TControl::sizeOrPlaceChanged(bool sizeChanged)
{
    if (sizeChanged) {
        // The children are laid out before resized() runs, so it finds them in their new bounds.
        realign();
        resized();
    }
    repaint();
    // A change of an aligned control's own size moves its siblings.
    if (sizeChanged && m_align != TAlignLayout::None && !isLoading()) {
        if (TControl* p = parentControl()) {
            // When the parent's own layout is what resized this control, its flag is set and no
            // second layout starts.
            if (!p->m_aligning)
                p->realign();
        } else if (auto* sink = dynamic_cast<IRepaintSink*>(parent())) {
            // A parent that is no control can still lay out its children, through the sink
            // interface.
            sink->realignChildren();
        }
    }
}

void TControl::setAlign(TAlignLayout align)
{
    if (align == m_align)
        return;
    m_align = align;
    // A change to None needs this too, so that the siblings take over the strip this control held.
    if (TControl* p = parentControl())
        p->realign();
    else if (auto* sink = dynamic_cast<IRepaintSink*>(parent()))
        sink->realignChildren();
}

void TControl::setPadding(const RectMargins& padding)
{
    m_padding = padding;
    // Padding is read by the parent's layout alone, so on an unaligned control it is stored and
    // nothing moves.
    if (m_align == TAlignLayout::None)
        return;
    if (TControl* p = parentControl())
        p->realign();
    else if (auto* sink = dynamic_cast<IRepaintSink*>(parent()))
        sink->realignChildren();
}

void TControl::setMargins(const RectMargins& margins)
{
    m_margins = margins;
    // Margins shrink the area this control's own children are laid out in; its siblings are not
    // affected.
    realign();
}

void TControl::setOpacity(float opacity)
{
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    repaint();
}

void TControl::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    // repaintRect ignores an invisible control, so a control being hidden must ask while the flag
    // is still true. One being shown is covered by the repaint after the flag is set.
    if (!visible)
        repaint();
    m_visible = visible;
    if (!visible) {
        // The host gets the same call as on destruction, although the control lives on and may be
        // shown again.
        if (IControlHost* h = host())
            h->controlGone(this);
    }
    repaint();
    // Hiding frees this control's strip and showing claims it again.
    if (m_align != TAlignLayout::None) {
        if (TControl* p = parentControl())
            p->realign();
    }
    if (!isLoading())
        applyTriggers(u"IsVisible");
}

bool TControl::isShown() const
{
    // The climb ends at the first parent that is no control, so the visibility of anything above
    // that is not looked at.
    for (const TControl* c = this; c; c = c->parentControl()) {
        if (!c->m_visible)
            return false;
    }
    return true;
}

void TControl::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!enabled) {
        if (IControlHost* h = host())
            h->controlGone(this);
    }
    repaint();
}

bool TControl::isEffectivelyEnabled() const
{
    // A disabled ancestor disables the whole branch without touching the flags below it, so each
    // control has its own setting back when the ancestor is enabled again.
    for (const TControl* c = this; c; c = c->parentControl()) {
        if (!c->m_enabled)
            return false;
    }
    return true;
}

void TControl::setClipChildren(bool clip)
{
    m_clipChildren = clip;
    repaint();
}

void TControl::setScaleX(float s)
{
    if (s == m_scaleX)
        return;
    // Scaling changes the picture but not m_width, so the old and new areas are repainted and no
    // layout runs.
    repaint();
    m_scaleX = s;
    repaint();
}

void TControl::setScaleY(float s)
{
    if (s == m_scaleY)
        return;
    repaint();
    m_scaleY = s;
    repaint();
}

PointF TControl::localToAbsolute(PointF local) const
{
    PointF p = local;
    // Each level scales first and shifts after: x 10 in a control at 5 with scale 2 is 25 in its
    // parent.
    for (const TControl* c = this; c; c = c->parentControl())
        p = {c->m_position.x + p.x * c->m_scaleX, c->m_position.y + p.y * c->m_scaleY};
    return p;
}

PointF TControl::absoluteToLocal(PointF absolute) const
{
    // The inverse has to start at the outermost control, so the parents' steps are undone before
    // this one's: 25 becomes (25 - 5) / 2 = 10.
    if (TControl* p = parentControl())
        absolute = p->absoluteToLocal(absolute);
    // A scale of zero cannot be undone. The tiny divisor avoids a division by zero and sends a
    // point that is off the control's position very far away.
    const float sx = m_scaleX == 0 ? 1e-9f : m_scaleX;
    const float sy = m_scaleY == 0 ? 1e-9f : m_scaleY;
    return {(absolute.x - m_position.x) / sx, (absolute.y - m_position.y) / sy};
}

RectF TControl::mapRectToParent(const RectF& r) const
{
    const float l = m_position.x + r.left * m_scaleX;
    const float rr = m_position.x + r.right * m_scaleX;
    const float t = m_position.y + r.top * m_scaleY;
    const float b = m_position.y + r.bottom * m_scaleY;
    // A negative scale swaps the edges, so they are put back in order: 0 to 10 at position 20 with
    // scale -1 maps to 20 and 10, and is returned as 10 to 20.
    return {std::min(l, rr), std::min(t, b), std::max(l, rr), std::max(t, b)};
}

RectF TControl::absoluteRect() const
{
    RectF r = localRect();
    for (const TControl* c = this; c; c = c->parentControl())
        r = c->mapRectToParent(r);
    return r;
}

IRepaintSink* TControl::repaintSink(RectF& rect) const
{
    // rect comes in in this control's coordinates and leaves in those of the sink. When the result
    // is null, rect has stopped part of the way and must not be used.
    const TControl* c = this;
    while (true) {
        rect = c->mapRectToParent(rect);
        TTreeObject* p = c->parent();
        if (!p)
            return nullptr;
        if (TControl* pc = c->parentControl()) {
            // Under a hidden ancestor nothing shows, so the request ends here.
            if (!pc->m_visible)
                return nullptr;
            // What a clipping parent cuts off its children never shows, so it needs no repaint
            // (a band moving inside a bar that is still empty).
            if (pc->m_clipChildren) {
                // rect has already been mapped into pc's coordinates, which is why it can be cut
                // by pc's local rectangle: a band from 90 to 130 in a bar 100 wide leaves 90 to
                // 100.
                rect = rect.intersected(pc->localRect());
                if (rect.isEmpty())
                    return nullptr;
            }
            c = pc;
            continue;
        }
        // The first parent that is no control ends the climb, whether it is a sink or not.
        return dynamic_cast<IRepaintSink*>(p);
    }
}

void TControl::repaintRect(const RectF& local)
{
    if (!m_visible || isLoading())
        return;
    RectF r = local;
    if (IRepaintSink* sink = repaintSink(r))
        sink->invalidateRect(r);
}

float TControl::paintReach() const
{
    // The widest reach counts, not the sum: no overflow and an effect reaching 6 give 8. Effects
    // count even when inactive, so the repaint after one is switched off still covers what it had
    // drawn.
    float o = paintOverflow() + 2.0f;
    for (TTreeObject* child : children()) {
        if (auto* e = dynamic_cast<IPaintEffect*>(child))
            o = std::max(o, e->reach() + 2.0f);
    }
    return o;
}

RectF TControl::paintBounds() const
{
    const float o = paintReach();
    RectF r = localRect().inflated(o, o);
    // Children can stick out of a control that does not clip, so their bounds are joined in, level
    // by level. A clipping control cuts them off at its own rectangle and need not ask them.
    if (!m_clipChildren) {
        for (TTreeObject* child : children()) {
            if (auto* c = dynamic_cast<TControl*>(child); c && c->m_visible)
                r = r.united(c->paintBounds());
        }
    }
    return mapRectToParent(r);
}

void TControl::repaint()
{
    const float o = paintReach();
    repaintRect(localRect().inflated(o, o));
}

void TControl::repaintLook()
{
    if (!m_visible || isLoading())
        return;
    const float o = paintReach();
    RectF r = localRect().inflated(o, o);
    // The same area as repaint() asks for, but the sink is also told which control's look it
    // belongs to.
    if (IRepaintSink* sink = repaintSink(r))
        sink->invalidateLook(*this, r);
}

void TControl::realign()
{
    if (m_aligning)
        return;
    // alignControls resizes the children, and each resized child turns to its parent again through
    // sizeOrPlaceChanged. The flag stops that from starting a layout inside this one.
    m_aligning = true;
    alignControls(children(), localRect(), localRect().shrunk(m_margins));
    m_aligning = false;
}

void TControl::childAdded(TTreeObject* child)
{
    if (auto* c = dynamic_cast<TControl*>(child)) {
        // The layout comes first, so that the child asks for a repaint at its final place.
        if (c->align() != TAlignLayout::None)
            realign();
        c->repaint();
    }
}

void TControl::childRemoved(TTreeObject* child)
{
    if (auto* c = dynamic_cast<TControl*>(child)) {
        // Asked of this control and not of the child, which may already be off the parent chain
        // its own request would have to climb.
        repaint();
        if (c->align() != TAlignLayout::None)
            realign();
    }
}

void TControl::loaded()
{
    // Size changes made during loading did not ask the parent for a layout; this pass makes up for
    // them in this control's children.
    realign();
}

RoundedRect TControl::lookOutline() const
{
    const RectF own = localRect();
    for (TTreeObject* child : children()) {
        auto* c = dynamic_cast<TControl*>(child);
        // The comparison below uses unscaled bounds, so a scaled child cannot be judged by it and
        // is passed over.
        if (!c || !c->m_visible || c->m_scaleX != 1.0f || c->m_scaleY != 1.0f)
            continue;
        const RectF b = c->boundsRect();
        const auto near = [](float a, float b) { return std::abs(a - b) < 0.5f; };
        // The first child that covers the control to within half a unit on each edge speaks for
        // it, and may in turn pass the question down to its own children. Its answer is in its own
        // coordinates and is shifted into this control's. With no such child the outline is the
        // plain rectangle.
        if (near(b.left, own.left) && near(b.top, own.top) && near(b.right, own.right) && near(b.bottom, own.bottom))
            return c->lookOutline().translated(b.left, b.top);
    }
    return {own};
}

void TControl::paintTree(QPainter& painter, TreePart part)
{
    paintTreeReaching(painter, part, nullptr);
}

void TControl::paintTree(QPainter& painter, TreePart part, const QRectF& reach)
{
    paintTreeReaching(painter, part, &reach);
}

void TControl::paintTreeReaching(QPainter& painter, TreePart part, const QRectF* reach)
{
    // Opacity multiplies down the tree, so at zero the children would not show either and the
    // whole branch is skipped.
    if (!m_visible || m_opacity <= 0.0f)
        return;
    // The part asked for, in local coordinates (none where the control is flattened to nothing).
    std::optional<QRectF> localReach;
    // reach is in the parent's coordinates. From 20 to 40, with position 10 and scale 2, it
    // becomes 5 to 15. A negative scale gives a negative width, which normalized() turns round so
    // that the intersection test below works.
    if (reach && m_scaleX != 0.0f && m_scaleY != 0.0f)
        localReach = QRectF((reach->left() - m_position.x) / m_scaleX, (reach->top() - m_position.y) / m_scaleY,
                            reach->width() / m_scaleX, reach->height() / m_scaleY)
                         .normalized();
    // Runs before the effects and children are looked at, so whatever it changes there is painted
    // in this same pass.
    prepareForPaint();
    painter.save();
    painter.translate(m_position.x, m_position.y);
    if (m_scaleX != 1.0f || m_scaleY != 1.0f)
        painter.scale(m_scaleX, m_scaleY);
    // Multiplied into what the painter has already: 0.5 here under a parent's 0.5 paints at 0.25.
    // The restore at the end takes it back for the siblings.
    painter.setOpacity(painter.opacity() * paintOpacity());
    std::vector<IPaintEffect*> effects;
    for (TTreeObject* child : children()) {
        if (auto* e = dynamic_cast<IPaintEffect*>(child); e && e->isEffectActive())
            effects.push_back(e);
    }
    // Look stops before the children and OverLook starts with them, so painting the two in turn
    // gives the same order as painting the whole tree.
    if (part != TreePart::OverLook) {
        for (IPaintEffect* e : effects)
            e->paintBehind(painter, *this);
        paint(painter);
    }
    if (part != TreePart::Look) {
        if (m_clipChildren) {
            // The children's clip narrows whatever clip is in force and ends with them.
            painter.save();
            painter.setClipRect(localRect().toQRectF(), Qt::IntersectClip);
        }
        for (TTreeObject* child : children()) {
            auto* c = dynamic_cast<TControl*>(child);
            // Only direct children are tested against the reach; one that touches it paints its
            // whole branch.
            if (c && (!localReach || c->paintBounds().toQRectF().intersects(*localReach)))
                c->paintTree(painter);
        }
        if (m_clipChildren)
            painter.restore();
        // The children's clip is gone by now, so this and the effects may draw past the control's
        // rectangle.
        paintOver(painter);
        for (IPaintEffect* e : effects)
            e->paintOver(painter, *this);
    }
    painter.restore();
}

TControl* TControl::controlAt(PointF local)
{
    // A disabled control takes its children out of reach as well, and the search goes on behind
    // it.
    if (!m_visible || !m_enabled)
        return nullptr;
    // The extra comparisons leave out the right and bottom edges: in a control 10 wide, x 10 is
    // outside, so two controls side by side never both claim the shared edge.
    const bool inside = localRect().contains(local) && local.x < m_width && local.y < m_height;
    if (m_clipChildren && !inside)
        return nullptr;
    const auto& kids = children();
    // Backwards through the list, because the child painted last lies on top and must be hit
    // first. Without clipping, children are asked even for points outside this control.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* c = dynamic_cast<TControl*>(*it);
        if (!c)
            continue;
        const float sx = c->m_scaleX == 0 ? 1e-9f : c->m_scaleX;
        const float sy = c->m_scaleY == 0 ? 1e-9f : c->m_scaleY;
        const PointF childLocal{(local.x - c->m_position.x) / sx, (local.y - c->m_position.y) / sy};
        if (TControl* hit = c->controlAt(childLocal))
            return hit;
    }
    // With hit testing off the control lets the point through to what lies behind it, though its
    // children could still take it.
    return (inside && m_hitTest) ? this : nullptr;
}

void TControl::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, PointF)
{
    // Other buttons leave the pressed state alone.
    if (button == Qt::LeftButton)
        setPressed(true);
}

void TControl::mouseMove(Qt::KeyboardModifiers, PointF) {}

void TControl::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, PointF)
{
    if (button == Qt::LeftButton)
        setPressed(false);
}

bool TControl::mouseWheel(Qt::KeyboardModifiers, int)
{
    return false;
}

bool TControl::keyDown(int, const QString&, Qt::KeyboardModifiers)
{
    return false;
}

void TControl::click()
{
    if (m_onClick)
        m_onClick(this);
}

void TControl::setMouseOver(bool over)
{
    if (over == m_isMouseOver)
        return;
    // Stored before the triggers are offered, so that a condition on IsMouseOver reads the new
    // value. Setting the same value again offers nothing.
    m_isMouseOver = over;
    applyTriggers(u"IsMouseOver");
}

void TControl::setPressed(bool pressed)
{
    if (pressed == m_isPressed)
        return;
    m_isPressed = pressed;
    applyTriggers(u"IsPressed");
}

void TControl::focusChanged(bool)
{
    // Focus is not stored here: isFocused asks the host, so the host has to name its new focused
    // control before it makes this call.
    applyTriggers(u"IsFocused");
    repaint();
}

void TControl::applyTriggers(QStringView trigger)
{
    offerTrigger(*this, trigger);
}

namespace {

RectMargins toMargins(const ObjectValue& v)
{
    const std::vector<float> n = value::toTuple(v, 4);
    return {n[0], n[1], n[2], n[3]};
}

// Padding.Left, Margins.Top and the like, each setting one side.
template <class Get, class Set>
void marginSides(ClassBuilder<TControl>& b, const QString& prefix, Get get, Set set)
{
    // All four sides go through the setter in one call, which costs one layout at most, where
    // setting the sides one by one may cost four.
    b.custom(prefix + ".Rect", [get, set](TControl& c, const ObjectValue& v, const LoadContext&) { (c.*set)(toMargins(v)); });
    const std::pair<const char*, float RectMargins::*> sides[] = {
        {"Left", &RectMargins::left}, {"Top", &RectMargins::top}, {"Right", &RectMargins::right}, {"Bottom", &RectMargins::bottom}};
    for (const auto& [side, member] : sides) {
        // Each side is a float path too, so rectangle animations can move it.
        b.floatPath(
            prefix + QLatin1Char('.') + QLatin1String(side),
            [get, member = member](const TControl& c) { return (c.*get)().*member; },
            [get, set, member = member](TControl& c, float f) {
                // The setter takes all four sides, so the present ones are copied, one is changed
                // and the whole is written back. Going through the setter also keeps the layout up
                // to date.
                RectMargins m = (c.*get)();
                m.*member = f;
                (c.*set)(m);
            });
    }
}

} // namespace

void TControl::registerClass()
{
    ClassBuilder<TControl> b("TControl", u"TTreeObject");
    b.floatPath("Position.X", [](const TControl& c) { return c.x(); }, [](TControl& c, float f) { c.setX(f); })
        .floatPath("Position.Y", [](const TControl& c) { return c.y(); }, [](TControl& c, float f) { c.setY(f); })
        .custom("Position.Point",
                [](TControl& c, const ObjectValue& v, const LoadContext&) {
                    // Both coordinates go in one call, so the control moves once and not by way of
                    // an in-between place.
                    const auto n = value::toTuple(v, 2);
                    c.setPosition({n[0], n[1]});
                })
        .floatProp("Width", &TControl::width, &TControl::setWidth)
        .floatProp("Height", &TControl::height, &TControl::setHeight)
        .floatPath("Size.Width", [](const TControl& c) { return c.width(); }, [](TControl& c, float f) { c.setWidth(f); })
        .floatPath("Size.Height", [](const TControl& c) { return c.height(); }, [](TControl& c, float f) { c.setHeight(f); })
        .enumProp<TAlignLayout>("Align", &TControl::align, &TControl::setAlign,
                                {{"alNone", TAlignLayout::None},
                                 {"alTop", TAlignLayout::Top},
                                 {"alLeft", TAlignLayout::Left},
                                 {"alRight", TAlignLayout::Right},
                                 {"alBottom", TAlignLayout::Bottom},
                                 {"alMostTop", TAlignLayout::MostTop},
                                 {"alMostBottom", TAlignLayout::MostBottom},
                                 {"alMostLeft", TAlignLayout::MostLeft},
                                 {"alMostRight", TAlignLayout::MostRight},
                                 {"alClient", TAlignLayout::Client},
                                 {"alContents", TAlignLayout::Contents},
                                 {"alCenter", TAlignLayout::Center},
                                 {"alVertCenter", TAlignLayout::VertCenter},
                                 {"alHorzCenter", TAlignLayout::HorzCenter},
                                 {"alHorizontal", TAlignLayout::Horizontal},
                                 {"alVertical", TAlignLayout::Vertical},
                                 {"alScale", TAlignLayout::Scale},
                                 {"alFit", TAlignLayout::Fit},
                                 {"alFitLeft", TAlignLayout::FitLeft},
                                 {"alFitRight", TAlignLayout::FitRight}})
        .floatProp("Opacity", &TControl::opacity, &TControl::setOpacity)
        .boolProp("Visible", &TControl::isVisible, &TControl::setVisible)
        .boolProp("Enabled", &TControl::isEnabled, &TControl::setEnabled)
        .boolProp("HitTest", &TControl::hitTest, &TControl::setHitTest)
        .boolProp("ClipChildren", &TControl::clipChildren, &TControl::setClipChildren)
        .boolProp("CanFocus", &TControl::canFocus, &TControl::setCanFocus)
        .boolProp("DesignVisible", &TControl::designVisible, &TControl::setDesignVisible)
        .boolProp("Locked", &TControl::isLocked, &TControl::setLocked)
        .intProp("TabOrder", &TControl::tabOrder, &TControl::setTabOrder)
        .floatPath("Scale.X", [](const TControl& c) { return c.scaleX(); }, [](TControl& c, float f) { c.setScaleX(f); })
        .floatPath("Scale.Y", [](const TControl& c) { return c.scaleY(); }, [](TControl& c, float f) { c.setScaleY(f); })
        .custom("Scale.Point",
                [](TControl& c, const ObjectValue& v, const LoadContext&) {
                    const auto n = value::toTuple(v, 2);
                    // Each axis has its own setter and asks for its own repaints.
                    c.setScaleX(n[0]);
                    c.setScaleY(n[1]);
                })
        .enumProp<Qt::CursorShape>("Cursor", &TControl::cursor, &TControl::setCursor,
                                   {{"crDefault", Qt::ArrowCursor},
                                    {"crArrow", Qt::ArrowCursor},
                                    {"crHandPoint", Qt::PointingHandCursor},
                                    {"crIBeam", Qt::IBeamCursor},
                                    {"crCross", Qt::CrossCursor},
                                    {"crSizeNWSE", Qt::SizeFDiagCursor},
                                    {"crSizeNESW", Qt::SizeBDiagCursor},
                                    {"crSizeWE", Qt::SizeHorCursor},
                                    {"crSizeNS", Qt::SizeVerCursor},
                                    {"crHourGlass", Qt::WaitCursor}})
        .eventProp("OnClick", &TControl::setOnClick)
        .stateProp("IsMouseOver", &TControl::isMouseOver)
        .stateProp("IsPressed", &TControl::isPressed)
        .stateProp("IsFocused", &TControl::isFocused)
        .stateProp("IsVisible", &TControl::isVisibleState)
        .ignored("Hint")
        .ignored("ShowHint")
        .ignored("DragMode")
        .ignored("RotationAngle")
        .ignored("RotationCenter.X")
        .ignored("RotationCenter.Y")
        .ignored("RotationCenter.Point");
    // The same helper serves both, making names such as Padding.Left and Margins.Rect; the setters
    // passed in decide whether the parent's layout or this control's own runs.
    marginSides(b, QStringLiteral("Padding"), &TControl::padding, &TControl::setPadding);
    marginSides(b, QStringLiteral("Margins"), &TControl::margins, &TControl::setMargins);
}

} // namespace tk
