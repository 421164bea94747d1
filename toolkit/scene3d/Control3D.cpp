/*
 * Keeps the placement, size and look of a 3D object, and draws a tree of such objects. Most
 * setters return early on an equal value, else store it and call requestFrame(), which climbs the
 * parents to the view and invalidates its scene. Drawing goes the other way: renderTree() passes
 * the matrix and opacity down from parent to child. While a definition loads, an orientation is
 * also set aside, and loaded() puts it back at the end. registerClass() ties property names to
 * these same setters, so loaded values take the same path as values set in code.
 */
#include "toolkit/scene3d/Control3D.h"

#include "toolkit/core/ClassBuilder.h"
#include "toolkit/scene3d/SceneFrame.h"
#include "toolkit/scene3d/Viewport3D.h"

#include <algorithm>

namespace tk {

TControl3D::TControl3D(TComponent* owner)
    : TTreeObject(owner)
{
}

TControl3D::~TControl3D() = default;

void TControl3D::setPosition(Vector3D position)
{
    // An equal value stops here, so setting a property again and again costs no new frame.
    if (position == m_transform.position())
        return;
    m_transform.setPosition(position);
    requestFrame();
}

void TControl3D::setScale(Vector3D scale)
{
    if (scale == m_transform.scale())
        return;
    m_transform.setScale(scale);
    requestFrame();
}

void TControl3D::setRotationAngle(Axis3D axis, float degrees)
{
    if (degrees == m_transform.rotationAngle(axis))
        return;
    m_transform.setRotationAngle(axis, degrees);
    requestFrame();
}

void TControl3D::setOrientation(const Quaternion3D& orientation)
{
    // This comes before the equality test on purpose: an orientation equal to the present one must
    // still be remembered, because angles read after it would turn the object away from it.
    if (isLoading())
        m_storedOrientation = orientation;
    if (orientation == m_transform.orientation())
        return;
    m_transform.setOrientation(orientation);
    requestFrame();
}

void TControl3D::loaded()
{
    // A definition stores the angles and the orientation they stand for side by side; the
    // orientation is the truth, whatever the angles turned while they were being read.
    if (m_storedOrientation) {
        // Passes the angles as they were read together with the stored orientation. Calling
        // setRotationAngle() here instead would turn the object once more.
        m_transform.restoreRotation(m_transform.rotationAngles(), *m_storedOrientation);
        // Emptied so that a later loaded() cannot bring back an old orientation over one set
        // since.
        m_storedOrientation.reset();
    }
    requestFrame();
}

void TControl3D::setWidth(float width)
{
    if (width == m_width)
        return;
    m_width = width;
    // Called once the new width is stored, so an override reads the new size, and before the frame
    // is requested.
    sizeChanged();
    requestFrame();
}

void TControl3D::setHeight(float height)
{
    if (height == m_height)
        return;
    m_height = height;
    sizeChanged();
    requestFrame();
}

void TControl3D::setDepth(float depth)
{
    // A fixed depth is refused silently: no sizeChanged() and no frame.
    if (m_depthFixed || depth == m_depth)
        return;
    m_depth = depth;
    sizeChanged();
    requestFrame();
}

void TControl3D::setOpacity(float opacity)
{
    // Clamped before the comparison, so 1.5 given to a fully opaque object becomes 1.0, counts as
    // unchanged and asks for no frame.
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    requestFrame();
}

void TControl3D::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    requestFrame();
}

void TControl3D::setTwoSided(bool twoSide)
{
    if (twoSide == m_twoSide)
        return;
    m_twoSide = twoSide;
    requestFrame();
}

void TControl3D::setProjection(TProjection projection)
{
    if (projection == m_projection)
        return;
    m_projection = projection;
    requestFrame();
}

TControl3D* TControl3D::parent3D() const
{
    return dynamic_cast<TControl3D*>(parent());
}

TViewport3D* TControl3D::viewport() const
{
    // The climb goes on only through 3D objects. A parent of another kind between this object and
    // a view ends it with nullptr, so such an object requests no frames.
    for (TTreeObject* p = parent(); p; p = p->parent()) {
        if (auto* view = dynamic_cast<TViewport3D*>(p))
            return view;
        if (!dynamic_cast<TControl3D*>(p))
            return nullptr;
    }
    return nullptr;
}

Matrix3D TControl3D::worldMatrix() const
{
    // Each parent's matrix is multiplied on the right, so the object's own transform applies first
    // and the outermost parent's last. Swapping the factors would give another placement.
    Matrix3D m = m_transform.matrix();
    for (const TControl3D* p = parent3D(); p; p = p->parent3D())
        m = m * p->m_transform.matrix();
    return m;
}

float TControl3D::absoluteOpacity() const
{
    float o = m_opacity;
    // For example, 0.5 inside a parent of 0.5 gives 0.25. Visibility plays no part here.
    for (const TControl3D* p = parent3D(); p; p = p->parent3D())
        o *= p->m_opacity;
    return o;
}

void TControl3D::renderTree(const SceneFrame& frame, const Matrix3D& parentToScene, float parentOpacity)
{
    // Leaving here skips the whole subtree, so the children of a hidden object are not drawn
    // whatever their own flag says.
    if (!m_visible)
        return;
    // Starting from the parent's finished matrix saves climbing to the root for each object, as
    // worldMatrix() does.
    const Matrix3D toScene = m_transform.matrix(parentToScene);
    const float opacity = parentOpacity * m_opacity;
    render(frame, toScene, opacity);
    // Done after this object's render() and before its first child's, even when render() is the
    // empty default.
    frame.untouchedPixel.reset();
    // A child that is not a 3D object is passed over along with everything below it.
    for (TTreeObject* child : children()) {
        if (auto* c = dynamic_cast<TControl3D*>(child))
            c->renderTree(frame, toScene, opacity);
    }
}

void TControl3D::requestFrame()
{
    // The view is looked up on each request and not remembered, so an object moved to another view
    // needs no update here.
    if (TViewport3D* view = viewport())
        view->invalidateScene();
}

void TControl3D::childAdded(TTreeObject* child)
{
    if (dynamic_cast<TControl3D*>(child))
        requestFrame();
}

void TControl3D::childRemoved(TTreeObject* child)
{
    // The old parent asks, because the removed child may no longer find the view it was drawn in.
    if (dynamic_cast<TControl3D*>(child))
        requestFrame();
}

void TControl3D::parentChanged()
{
    requestFrame();
}

namespace {

Vector3D toVector(const ObjectValue& v)
{
    // The indexing below relies on toTuple() giving at least the three numbers asked for.
    const std::vector<float> n = value::toTuple(v, 3);
    return {n[0], n[1], n[2]};
}

} // namespace

// Describes the class's properties by the names definitions use. A single coordinate is written by
// rebuilding the vector from its present value: with position (1, 2, 3), setting Position.Y to 5
// gives (1, 5, 3), so coordinates may come in any order.
void TControl3D::registerClass()
{
    using C = TControl3D;
    ClassBuilder<C> b("TControl3D", u"TTreeObject");
    b.floatPath("Position.X", [](const C& c) { return c.position().x(); },
                [](C& c, float f) { c.setPosition({f, c.position().y(), c.position().z()}); })
        .floatPath("Position.Y", [](const C& c) { return c.position().y(); },
                   [](C& c, float f) { c.setPosition({c.position().x(), f, c.position().z()}); })
        .floatPath("Position.Z", [](const C& c) { return c.position().z(); },
                   [](C& c, float f) { c.setPosition({c.position().x(), c.position().y(), f}); })
        .custom("Position.Point", [](C& c, const ObjectValue& v, const LoadContext&) { c.setPosition(toVector(v)); })
        .floatPath("Scale.X", [](const C& c) { return c.scale().x(); },
                   [](C& c, float f) { c.setScale({f, c.scale().y(), c.scale().z()}); })
        .floatPath("Scale.Y", [](const C& c) { return c.scale().y(); },
                   [](C& c, float f) { c.setScale({c.scale().x(), f, c.scale().z()}); })
        .floatPath("Scale.Z", [](const C& c) { return c.scale().z(); },
                   [](C& c, float f) { c.setScale({c.scale().x(), c.scale().y(), f}); })
        .custom("Scale.Point", [](C& c, const ObjectValue& v, const LoadContext&) { c.setScale(toVector(v)); })
        .floatPath("RotationAngle.X", [](const C& c) { return c.rotationAngle(Axis3D::X); },
                   [](C& c, float f) { c.setRotationAngle(Axis3D::X, f); })
        .floatPath("RotationAngle.Y", [](const C& c) { return c.rotationAngle(Axis3D::Y); },
                   [](C& c, float f) { c.setRotationAngle(Axis3D::Y, f); })
        .floatPath("RotationAngle.Z", [](const C& c) { return c.rotationAngle(Axis3D::Z); },
                   [](C& c, float f) { c.setRotationAngle(Axis3D::Z, f); })
        .custom("RotationAngle.Point",
                [](C& c, const ObjectValue& v, const LoadContext&) {
                    const Vector3D a = toVector(v);
                    // The order X, Y, Z matters: each call turns the orientation the one before it
                    // left, so another order would generally end in another orientation. A
                    // Quaternion in the same definition overrides the result once loading ends.
                    c.setRotationAngle(Axis3D::X, a.x());
                    c.setRotationAngle(Axis3D::Y, a.y());
                    c.setRotationAngle(Axis3D::Z, a.z());
                })
        .floatPath("RotationCenter.X", [](const C& c) { return c.rotationCenter().x(); },
                   [](C& c, float f) { c.setRotationCenter({f, c.rotationCenter().y(), c.rotationCenter().z()}); })
        .floatPath("RotationCenter.Y", [](const C& c) { return c.rotationCenter().y(); },
                   [](C& c, float f) { c.setRotationCenter({c.rotationCenter().x(), f, c.rotationCenter().z()}); })
        .floatPath("RotationCenter.Z", [](const C& c) { return c.rotationCenter().z(); },
                   [](C& c, float f) { c.setRotationCenter({c.rotationCenter().x(), c.rotationCenter().y(), f}); })
        .custom("RotationCenter.Point",
                [](C& c, const ObjectValue& v, const LoadContext&) { c.setRotationCenter(toVector(v)); })
        .custom("Quaternion",
                [](C& c, const ObjectValue& v, const LoadContext&) {
                    const std::vector<float> n = value::toTuple(v, 4);
                    // The four numbers go to the constructor in the order they are stored.
                    c.setOrientation(Quaternion3D(n[0], n[1], n[2], n[3]));
                })
        .floatProp("Width", &C::width, &C::setWidth)
        .floatProp("Height", &C::height, &C::setHeight)
        .floatProp("Depth", &C::depth, &C::setDepth)
        .floatProp("Opacity", &C::opacity, &C::setOpacity)
        .boolProp("Visible", &C::isVisible, &C::setVisible)
        .boolProp("TwoSide", &C::isTwoSided, &C::setTwoSided)
        .boolProp("HitTest", &C::hitTest, &C::setHitTest)
        .enumProp<TProjection>("Projection", &C::projection, &C::setProjection,
                               {{"pjCamera", TProjection::Camera}, {"pjScreen", TProjection::Screen}})
        .ignored("DesignVisible")
        .ignored("Locked");
}

} // namespace tk
