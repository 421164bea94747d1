#pragma once

#include "toolkit/core/TreeObject.h"
#include "toolkit/scene3d/math/Matrix3D.h"
#include "toolkit/scene3d/math/Transform3D.h"

#include <optional>

namespace tk {

class TViewport3D;
struct SceneFrame;

// How a 3D object is placed: in the scene, seen through the camera, or on the screen.
enum class TProjection { Camera, Screen };

// An object of a 3D view's scene: a position, rotation angles with the orientation they turned,
// a scale and a size, in the space of its 3D parent (or of the scene, for the view's own 3D
// children). It draws nothing itself; kinds that draw override render(). Every change of what
// it shows asks its 3D view for a new frame.
class TControl3D : public TTreeObject {
public:
    explicit TControl3D(TComponent* owner = nullptr);
    ~TControl3D() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TControl3D"); }
    static void registerClass();

    [[nodiscard]] const Transform3D& transform() const { return m_transform; }
    [[nodiscard]] Vector3D position() const { return m_transform.position(); }
    void setPosition(Vector3D position);
    [[nodiscard]] Vector3D scale() const { return m_transform.scale(); }
    void setScale(Vector3D scale);
    [[nodiscard]] Vector3D rotationAngles() const { return m_transform.rotationAngles(); }
    [[nodiscard]] float rotationAngle(Axis3D axis) const { return m_transform.rotationAngle(axis); }
    // Turns the object by the change of this angle about its own axis, before its present
    // orientation, and keeps the angle brought into range; the value it has does nothing.
    void setRotationAngle(Axis3D axis, float degrees);
    [[nodiscard]] Quaternion3D orientation() const { return m_transform.orientation(); }
    // The orientation as a definition stores it beside the angles. While loading, it is kept
    // and replaces whatever the angles turned once loading ends, in whatever order they came.
    void setOrientation(const Quaternion3D& orientation);

    [[nodiscard]] float width() const { return m_width; }
    [[nodiscard]] float height() const { return m_height; }
    [[nodiscard]] float depth() const { return m_depth; }
    void setWidth(float width);
    void setHeight(float height);
    void setDepth(float depth);

    [[nodiscard]] float opacity() const { return m_opacity; }
    void setOpacity(float opacity);
    [[nodiscard]] bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    [[nodiscard]] bool isTwoSided() const { return m_twoSide; }
    void setTwoSided(bool twoSide);
    // Kept for definitions; the 3D view takes no mouse input of its own.
    [[nodiscard]] bool hitTest() const { return m_hitTest; }
    void setHitTest(bool hitTest) { m_hitTest = hitTest; }
    [[nodiscard]] TProjection projection() const { return m_projection; }
    void setProjection(TProjection projection);
    // The point a designer turns the object about; kept, the turns here are about the origin.
    [[nodiscard]] Vector3D rotationCenter() const { return m_rotationCenter; }
    void setRotationCenter(Vector3D centre) { m_rotationCenter = centre; }

    // The nearest 3D parent, or nullptr for an object placed directly in the view.
    [[nodiscard]] TControl3D* parent3D() const;
    // The 3D view this object lies in, or nullptr while it lies in none.
    [[nodiscard]] TViewport3D* viewport() const;
    // The object's own space to the scene's: its transform, then its 3D parents'.
    [[nodiscard]] Matrix3D worldMatrix() const;
    // The opacity it is drawn with: its own times its 3D parents'.
    [[nodiscard]] float absoluteOpacity() const;

    // Draws this object, then its visible 3D children in tree order, each before its own
    // children. parentToScene and parentOpacity are those of the 3D parent.
    void renderTree(const SceneFrame& frame, const Matrix3D& parentToScene, float parentOpacity);

protected:
    // Draws the object itself; toScene is its own space to the scene's.
    virtual void render(const SceneFrame& frame, const Matrix3D& toScene, float opacity) {}
    // Asks the 3D view for a new frame (nothing while the object lies in no view).
    void requestFrame();
    // Called after the width, height or depth changed.
    virtual void sizeChanged() {}
    // A layer's depth is fixed; such kinds refuse changes of it.
    void setDepthFixed(bool fixed) { m_depthFixed = fixed; }

    void childAdded(TTreeObject* child) override;
    void childRemoved(TTreeObject* child) override;
    void parentChanged() override;
    void loaded() override;

private:
    Transform3D m_transform;
    std::optional<Quaternion3D> m_storedOrientation;
    Vector3D m_rotationCenter;
    float m_width = 1.0f;
    float m_height = 1.0f;
    float m_depth = 1.0f;
    float m_opacity = 1.0f;
    TProjection m_projection = TProjection::Camera;
    bool m_visible = true;
    bool m_twoSide = false;
    bool m_hitTest = true;
    bool m_depthFixed = false;
};

} // namespace tk
