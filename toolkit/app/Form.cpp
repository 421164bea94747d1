/*
 * Keeps a tree of controls in step with a native host window. Definition text becomes components,
 * and loaded() then resolves the style book, builds the background and aligns the children. Size
 * changes from code and from the host meet in boundsChanged(). Mouse input goes to the control
 * under the pointer, or to the captured one between press and release; keys go to the focused
 * control first. The focused, captured and hovered pointers are borrowed, and controlGone() must
 * clear them before a control dies. Painting is direct unless a control has a live look, when the
 * composer takes over.
 */
#include "toolkit/app/Form.h"

#include "toolkit/app/Application.h"
#include "toolkit/app/DevicePixels.h"
#include "toolkit/app/FrameComposer.h"
#include "toolkit/app/WindowHost.h"
#include "toolkit/visual/ChildPainting.h"
#include "toolkit/visual/Control.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/core/Loader.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/styles/DefaultStyle.h"
#include "toolkit/styles/StyleBook.h"
#include "toolkit/styles/StyleCopy.h"
#include "toolkit/styles/StyleLookup.h"
#include "toolkit/styles/StyleSheet.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tk {

namespace {
// One value for the whole process: while it is set, every form reports this frame, shown or not.
std::optional<QSize> g_frameOverride;
}

TForm::TForm(TComponent* owner)
    : TTreeObject(owner)
    , m_composer(std::make_unique<FrameComposer>())
    , m_host(std::make_unique<WindowHost>(*this))
{
    m_host->resize(m_clientWidth, m_clientHeight);
}

TForm::~TForm()
{
    // The components go first, while the composer and the host still exist, because childRemoved()
    // reaches both through invalidateRect().
    destroyComponents();
    m_focused = m_captured = m_hovered = nullptr;
    // reset() empties the pointer before it deletes the host, so a call that comes back meanwhile
    // is stopped by the m_host checks.
    m_host.reset();
}

void TForm::setFrameExtentOverride(std::optional<QSize> extent)
{
    g_frameOverride = extent;
}

QSize TForm::frameExtent() const
{
    if (g_frameOverride)
        return *g_frameOverride;
    // A hidden window counts as frameless: setWidth(800) then gives a client width of 800, while a
    // visible window with a frame 10 wide gets 790.
    if (m_host && m_host->isVisible()) {
        const QSize outer = m_host->frameGeometry().size();
        const QSize inner = m_host->size();
        return {std::max(0, outer.width() - inner.width()), std::max(0, outer.height() - inner.height())};
    }
    return {0, 0};
}

void TForm::setMinimumOuterSize(QSize size)
{
    m_minimumOuterSize = size;
    updateMinimumSizeHint();
}

void TForm::updateMinimumSizeHint()
{
    if (!m_host)
        return;
    // A minimum of 400 x 300 with a frame of 10 x 40 gives a hint of 390 x 260. QSize counts as
    // empty when either side is zero or less, so 400 x 0 means no hint at all.
    const QSize hint = m_minimumOuterSize.isEmpty() ? QSize(0, 0) : (m_minimumOuterSize - frameExtent()).expandedTo(QSize(0, 0));
    // Only a change is handed over: setting the hint may resize the window, which comes back here.
    if (m_host->minimumSize() != hint)
        m_host->setMinimumSize(hint);
}

void TForm::loadDefinition(QStringView text, std::function<TNotifyEvent(QStringView)> handlers)
{
    // The text is parsed before the member is assigned, so an exception from the parser leaves the
    // earlier definition in place and no setting applied.
    m_definition = std::make_unique<ObjectNode>(readObjectText(text));
    LoadContext context;
    context.handler = std::move(handlers);
    context.owner = this;
    Loader::applyRoot(*m_definition, *this, context);
}

void TForm::doCreate()
{
    if (m_onCreate)
        m_onCreate(this);
}

void TForm::loaded()
{
    // The definition supplies only a name, since the component it names may be created after that
    // setting is read. Without a name, a book given through setStyleBook() stays. The book must be
    // known before the background is looked up, and the background must exist before the children
    // are aligned.
    if (!m_styleBookName.isEmpty()) {
        auto* book = dynamic_cast<TStyleBook*>(findComponent(m_styleBookName));
        if (!book)
            throw EReadError(QStringLiteral("the style book '%1' is not a component of the window").arg(m_styleBookName));
        m_styleBook = book;
    }
    takeBackgroundStyle();
    realignChildren();
}

void TForm::addLoadedChild(TComponent* child)
{
    if (auto* treeObject = dynamic_cast<TTreeObject*>(child))
        treeObject->setParent(this);
}

// Swaps the pointer alone; the background copy is made in loaded(), from the book and style name
// in force at that time.
void TForm::setStyleBook(TTreeObject* book)
{
    m_styleBook = book;
}

// Replaces the background control with a fresh copy of the style node that StyleLookup names. An
// empty name, an unknown style or a failed copy leaves the form without one, and its client area
// plain white.
void TForm::takeBackgroundStyle()
{
    if (m_background) {
        delete m_background;
        m_background = nullptr;
    }
    if (m_styleLookup.isEmpty())
        return;
    StyleRequest request;
    request.styleLookup = m_styleLookup;
    const ObjectNode* node = lookupStyle(request, styleSourcesOf(m_styleBook));
    if (!node)
        return;
    TControl* copy = createStyleCopy(*node, this);
    if (!copy)
        return;
    copy->setAlign(TAlignLayout::Contents);
    // Index 0 puts the copy beneath the other children, as later children count as lying on top.
    // Its alignment is set beforehand because childAdded() realigns only for a child that already
    // has one.
    insertChild(0, copy);
    m_background = copy;
}

void TForm::setCaption(const QString& caption)
{
    m_caption = caption;
    if (m_host)
        m_host->setWindowTitle(caption);
}

void TForm::setClientSize(int w, int h)
{
    w = std::max(0, w);
    h = std::max(0, h);
    if (w == m_clientWidth && h == m_clientHeight)
        return;
    // The fields change before the host is resized, so if the host reports this same size back,
    // nativeGeometryChanged() finds no size difference and does not realign again.
    m_clientWidth = w;
    m_clientHeight = h;
    if (m_host) {
        m_host->setSuppressGeometryEvents(true);
        m_host->resize(w, h);
        m_host->setSuppressGeometryEvents(false);
    }
    // The change is handled at once, nested in whatever set the size.
    boundsChanged();
}

// Children are placed before OnResize runs, so the handler sees the new layout. The handler may
// set another size, which nests a further call here; asking for the current size ends in
// setClientSize(). During loading the layout is still done, but the repaint and the event are left
// out.
void TForm::boundsChanged()
{
    realignChildren();
    invalidateRect(RectF{0, 0, float(m_clientWidth), float(m_clientHeight)});
    if (!isLoading() && m_onResize)
        m_onResize(this);
}

void TForm::nativeGeometryChanged(QSize clientSize, bool moved)
{
    if (clientSize.width() != m_clientWidth || clientSize.height() != m_clientHeight) {
        m_clientWidth = clientSize.width();
        m_clientHeight = clientSize.height();
        boundsChanged();
    } else if (moved && !isLoading() && m_onResize) {
        // A move without a new size also raises OnResize, but nothing is realigned or repainted
        // for it.
        m_onResize(this);
    }
    // The frame is known only once the window manager has framed the window, and may change;
    // last, since a new hint may resize the window, which is then reported anew.
    updateMinimumSizeHint();
}

void TForm::show()
{
    m_visible = true;
    m_host->show();
    // This has to follow the host's show(), because frameExtent() reports no measured frame for a
    // hidden window.
    updateMinimumSizeHint();
    m_host->raise();
    m_host->activateWindow();
}

void TForm::hide()
{
    m_visible = false;
    m_host->hide();
}

// Closing the main form requests the end of the message loop and leaves the window as it is; any
// other form is only hidden, so it keeps its state and can be shown again.
void TForm::close()
{
    TApplication& app = TApplication::instance();
    if (app.mainForm() == this)
        app.terminate();
    else
        hide();
}

void TForm::nativeCloseRequested()
{
    close();
}

QWidget* TForm::nativeWidget() const
{
    return m_host.get();
}

QRect TForm::clientPixels(const RectF& rect) const
{
    // Rounds outwards and adds a pixel on each side: a span from 10.2 to 20.5 becomes 10 to 21,
    // then 9 to 22. The cut to the client area follows last, so the margin cannot reach beyond it.
    const QRect r = rect.toQRectF().toAlignedRect().adjusted(-1, -1, 1, 1);
    return r.intersected(QRect(0, 0, m_clientWidth, m_clientHeight));
}

// Marks the area stale in the composer's kept picture as well as in the host; with the host alone,
// old content over a live look would be shown again.
void TForm::invalidateRect(const RectF& rect)
{
    if (!m_host || isLoading())
        return;
    const QRect r = clientPixels(rect);
    m_composer->invalidate(r);
    m_host->requestUpdate(r);
}

void TForm::invalidateLook(const TControl& control, const RectF& rect)
{
    // Only the topmost live control takes the short way. Another live control beneath it is part
    // of what the composer keeps, so its change needs a full invalidation.
    if (&control != liveControl()) {
        invalidateRect(rect);
        return;
    }
    if (!m_host || isLoading())
        return;
    // The picture of what lies over the look stays as it is.
    m_host->requestUpdate(clientPixels(rect));
}

void TForm::realignChildren()
{
    const RectF full{0, 0, float(m_clientWidth), float(m_clientHeight)};
    alignControls(children(), full, full);
}

void TForm::childAdded(TTreeObject* child)
{
    if (auto* c = dynamic_cast<TControl*>(child)) {
        if (c->align() != TAlignLayout::None)
            realignChildren();
    }
}

// Forgetting a removed background keeps takeBackgroundStyle() from deleting it a second time.
void TForm::childRemoved(TTreeObject* child)
{
    if (child == m_background)
        m_background = nullptr;
    invalidateRect(RectF{0, 0, float(m_clientWidth), float(m_clientHeight)});
}

void TForm::paintClient(QPainter& painter, const QRect& dirty)
{
    painter.save();
    // The returned area can exceed the dirty one: at ratio 1.5, x 1 to 2 grows to about 0.67 to 2.
    // Controls are painted for that larger area because its pixels have just been filled white.
    const QRectF reach = clipToDevicePixels(painter, QRegion(dirty), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    paintChildControls(painter, *this, reach);
    painter.restore();
}

// Looks only at direct children, from the top down; a live look nested deeper counts only if its
// top-level ancestor reports it.
TControl* TForm::liveControl() const
{
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* c = dynamic_cast<TControl*>(*it);
        if (c && c->isVisible() && c->hasLiveLook())
            return c;
    }
    return nullptr;
}

void TForm::composeClient(QPainter& painter, const QRegion& dirty)
{
    TControl* live = liveControl();
    if (!live) {
        // The bounding rectangle is painted, so two small dirty spots in opposite corners repaint
        // everything between them.
        paintClient(painter, dirty.boundingRect());
        return;
    }
    m_composer->paint(painter, dirty, children(), *live, QSize(m_clientWidth, m_clientHeight));
    // A frame asked for where the window starts is enough to make the next pictures.
    if (m_host && m_composer->picturesPending())
        m_host->requestUpdate(QRect(0, 0, 1, 1).intersected(QRect(0, 0, m_clientWidth, m_clientHeight)));
}

int TForm::overRepaints() const
{
    return m_composer->overRepaints();
}

// Uses the direct painting path and so leaves the composer's pictures untouched. A ratio of zero
// or less counts as 1. Sizes round up, so 101 x 50 at 1.5 gives 152 x 75, and each side is at
// least 1 because a painter cannot work on an empty image.
QImage TForm::renderClient(qreal pixelRatio)
{
    pixelRatio = pixelRatio > 0 ? pixelRatio : 1.0;
    QImage image(std::max(1, static_cast<int>(std::ceil(m_clientWidth * pixelRatio))),
                 std::max(1, static_cast<int>(std::ceil(m_clientHeight * pixelRatio))), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintClient(painter, QRect(0, 0, m_clientWidth, m_clientHeight));
    painter.end();
    return image;
}

TControl* TForm::controlAt(QPointF p) const
{
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* c = dynamic_cast<TControl*>(*it);
        if (!c)
            continue;
        // Undoes position and scale: for a control at x 100 with scale 2, client x 150 becomes
        // local 25. A zero scale is replaced by a tiny one to avoid dividing by zero, which throws
        // points off the control's origin far outside it.
        const float sx = c->scaleX() == 0 ? 1e-9f : c->scaleX();
        const float sy = c->scaleY() == 0 ? 1e-9f : c->scaleY();
        const PointF local{(float(p.x()) - c->x()) / sx, (float(p.y()) - c->y()) / sy};
        if (TControl* hit = c->controlAt(local))
            return hit;
    }
    return nullptr;
}

void TForm::setFocusedControl(TControl* control)
{
    if (control == m_focused)
        return;
    TControl* old = m_focused;
    // The field changes before either control is told, so focusedControl() already gives the new
    // one inside both notifications. The old control is told first.
    m_focused = control;
    if (old)
        old->focusChanged(false);
    if (control)
        control->focusChanged(true);
}

// Clears each pointer that refers to the control or to anything inside it, found by climbing the
// parent links, which must therefore still be intact. No focus or hover notification is sent.
void TForm::controlGone(TControl* control)
{
    auto within = [control](TControl* c) {
        for (TControl* x = c; x; x = x->parentControl()) {
            if (x == control)
                return true;
        }
        return false;
    };
    if (m_focused && within(m_focused))
        m_focused = nullptr;
    if (m_captured && within(m_captured))
        m_captured = nullptr;
    if (m_hovered && within(m_hovered))
        m_hovered = nullptr;
}

namespace {

// Lists each container before its contents. Tab order counts among siblings only, so everything
// inside a control of order 0 precedes a sibling of order 1. A hidden or disabled control drops
// its whole subtree, while one that merely cannot take focus is still searched.
void collectTabStops(const TTreeObject& container, std::vector<TControl*>& out)
{
    std::vector<TControl*> kids;
    for (TTreeObject* child : container.children()) {
        auto* c = dynamic_cast<TControl*>(child);
        if (c && c->isStored() && c->isVisible() && c->isEnabled())
            kids.push_back(c);
    }
    // Controls without a tab order of their own follow the ordered ones, in child order.
    std::stable_sort(kids.begin(), kids.end(), [](const TControl* a, const TControl* b) {
        // Orders 2, -1 and 0 come out as 0, 2, -1; equal orders keep child order because the sort
        // is stable.
        const int ka = a->tabOrder() < 0 ? INT32_MAX : a->tabOrder();
        const int kb = b->tabOrder() < 0 ? INT32_MAX : b->tabOrder();
        return ka < kb;
    });
    for (TControl* c : kids) {
        if (c->canFocus())
            out.push_back(c);
        collectTabStops(*c, out);
    }
}

} // namespace

std::vector<TControl*> TForm::tabSequence() const
{
    std::vector<TControl*> out;
    collectTabStops(*this, out);
    return out;
}

void TForm::focusNext(bool forward)
{
    const std::vector<TControl*> seq = tabSequence();
    if (seq.empty())
        return;
    auto it = std::find(seq.begin(), seq.end(), m_focused);
    int index = 0;
    // Without a focused control in the list, the walk starts at the first or last entry. Otherwise
    // it wraps: from index 0 of 3 backwards, (0 - 1 + 3) % 3 gives 2. Adding the size keeps the
    // remainder from being negative.
    if (it == seq.end())
        index = forward ? 0 : int(seq.size()) - 1;
    else
        index = (int(it - seq.begin()) + (forward ? 1 : -1) + int(seq.size())) % int(seq.size());
    setFocusedControl(seq[size_t(index)]);
}

void TForm::setHovered(TControl* control)
{
    if (control == m_hovered)
        return;
    TControl* old = m_hovered;
    m_hovered = control;
    if (old)
        old->setMouseOver(false);
    if (control)
        control->setMouseOver(true);
}

void TForm::mousePressed(QPointF p, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    TControl* target = controlAt(p);
    setHovered(target);
    if (!target)
        return;
    if (target->canFocus())
        setFocusedControl(target);
    // Capture is set before mouseDown(), so controlGone() can clear it if the handler destroys the
    // control. A press on a control that cannot take focus leaves the focus where it was.
    m_captured = target;
    target->mouseDown(button, mods, target->absoluteToLocal({float(p.x()), float(p.y())}));
}

void TForm::mouseMoved(QPointF p, Qt::KeyboardModifiers mods)
{
    const PointF at{float(p.x()), float(p.y())};
    if (m_captured) {
        const PointF local = m_captured->absoluteToLocal(at);
        // During a drag only the captured control can be hovered, and only while the pointer is
        // over it, yet it receives every move.
        setHovered(m_captured->localRect().contains(local) ? m_captured : nullptr);
        m_captured->mouseMove(mods, local);
        return;
    }
    TControl* target = controlAt(p);
    setHovered(target);
    if (target)
        target->mouseMove(mods, target->absoluteToLocal(at));
}

void TForm::mouseReleased(QPointF p, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    TControl* c = m_captured;
    m_captured = nullptr;
    if (!c)
        return;
    const PointF local = c->absoluteToLocal({float(p.x()), float(p.y())});
    // If this handler destroys the control, controlGone() clears m_hovered. The test below must
    // compare m_hovered with c before it calls anything on c.
    c->mouseUp(button, mods, local);
    // The control may be gone or disabled now (a handler may have changed the window).
    if (button == Qt::LeftButton && m_hovered == c && c->localRect().contains(local) && c->isEffectivelyEnabled())
        c->click();
    // Hovering was limited to the captured control until now, so the control really under the
    // pointer is looked up again.
    setHovered(controlAt(p));
}

void TForm::mouseLeft()
{
    if (!m_captured)
        setHovered(nullptr);
}

// Offers the wheel to the control under the pointer, then to each parent in turn, until one
// reports that it used it.
void TForm::mouseWheeled(QPointF p, int delta, Qt::KeyboardModifiers mods)
{
    for (TControl* c = controlAt(p); c; c = c->parentControl()) {
        if (c->mouseWheel(mods, delta))
            return;
    }
}

void TForm::keyPressed(int key, const QString& text, Qt::KeyboardModifiers mods)
{
    // The focused control sees Tab first and can keep it for itself; focus moves only when the key
    // comes back unused.
    if (m_focused && m_focused->keyDown(key, text, mods))
        return;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        focusNext(key == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
}

// Width and Height subtract the frame known at that moment. StyleBook stores just a name for
// loaded() to resolve, and Visible only sets the flag without showing the host.
void TForm::registerClass()
{
    ClassBuilder<TForm>("TForm", u"TTreeObject")
        .stringProp("Caption", &TForm::caption, &TForm::setCaption)
        .intProp("ClientWidth", &TForm::clientWidth, &TForm::setClientWidth)
        .intProp("ClientHeight", &TForm::clientHeight, &TForm::setClientHeight)
        .custom("Width", [](TForm& f, const ObjectValue& v, const LoadContext&) { f.setWidth(value::toInt(v)); })
        .custom("Height", [](TForm& f, const ObjectValue& v, const LoadContext&) { f.setHeight(value::toInt(v)); })
        .custom("StyleBook", [](TForm& f, const ObjectValue& v, const LoadContext&) { f.m_styleBookName = value::toIdentifier(v); })
        .stringProp("StyleLookup", &TForm::styleLookup, &TForm::setStyleLookup)
        .eventProp("OnCreate", &TForm::setOnCreate)
        .eventProp("OnResize", &TForm::setOnResize)
        .custom("Visible", [](TForm& f, const ObjectValue& v, const LoadContext&) { f.m_visible = value::toBool(v); })
        // Settings the windowing system decides here; kept so definitions can state them.
        .ignored("Left")
        .ignored("Top")
        .ignored("Position")
        .ignored("BorderStyle")
        .ignored("BorderIcons")
        .ignored("BiDiMode")
        .ignored("Transparency")
        .ignored("FormFactor.Width")
        .ignored("FormFactor.Height")
        .ignored("FormFactor.Devices")
        .ignored("DesignerMobile")
        .ignored("DesignerWidth")
        .ignored("DesignerHeight")
        .ignored("DesignerDeviceName")
        .ignored("DesignerOrientation");
}

} // namespace tk
