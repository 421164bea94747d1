#pragma once

#include "toolkit/visual/Control.h"
#include "toolkit/graphics/AlphaColor.h"
#include "toolkit/scene3d/math/Camera3D.h"

#include <QImage>

namespace tk {

// How many samples per pixel a 3D view asks its renderer for; kept, lines are drawn anti-aliased.
enum class TMultisample { None, TwoSamples, FourSamples };

// A 3D view: a plain control that shows its 3D children through the built-in camera. The scene
// is rendered into a frame image of the control's size, which is kept and shown again until the
// scene changes (a 3D object's setting, a layer's surface, the view's size); so repainting a
// 2D control that lies over the view only costs a copy of that part of the frame. The view's
// own 2D children are painted over the frame by the ordinary control tree; a new frame asks for
// the view's look alone to be painted again, so a window may keep what lies over it.
class TViewport3D : public TControl {
public:
    explicit TViewport3D(TComponent* owner = nullptr);
    ~TViewport3D() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TViewport3D"); }
    static void registerClass();

    // The background the frame is cleared to.
    [[nodiscard]] AlphaColor color() const { return m_color; }
    void setColor(AlphaColor color);
    [[nodiscard]] TMultisample multisample() const { return m_multisample; }
    void setMultisample(TMultisample multisample) { m_multisample = multisample; }
    // The name of a scene camera to look through; kept, the built-in camera is always used.
    [[nodiscard]] QString cameraName() const { return m_cameraName; }
    void setCameraName(const QString& name) { m_cameraName = name; }
    [[nodiscard]] bool usingDesignCamera() const { return m_usingDesignCamera; }
    void setUsingDesignCamera(bool use) { m_usingDesignCamera = use; }

    // The built-in camera: vertical field of view 45 degrees, near plane 1, far plane 1000.
    [[nodiscard]] const Camera3D& camera() const { return m_camera; }

    // Device pixels per logical pixel the frame is rendered at. A paint takes the ratio of the
    // device it paints on, so the frame matches the screen's pixels; the view's size, the
    // camera and the layout stay in logical pixels at any ratio.
    [[nodiscard]] float pixelRatio() const { return m_pixelRatio; }
    void setPixelRatio(float ratio);
    // The frame's size in device pixels.
    [[nodiscard]] QSize frameSize() const;

    // Something in the scene changed: the next paint renders a new frame.
    void invalidateScene();
    // The frame changes with every change of the scene while the 2D children over it stay.
    [[nodiscard]] bool hasLiveLook() const override { return true; }
    // The frame is cleared to the background colour, so with an opaque one it hides what lies
    // beneath the view.
    [[nodiscard]] bool isOpaque() const override { return alpha(m_color) == 255; }
    // Over its 2D children the view paints nothing.
    [[nodiscard]] bool paintsOverChildren() const override { return false; }
    [[nodiscard]] bool isFrameValid() const { return m_frameValid; }
    // The frame as the view shows it now, rendered first if the scene changed since (its
    // devicePixelRatio() is pixelRatio()).
    [[nodiscard]] const QImage& frame();
    // How many frames were rendered so far; a paint that reuses the frame does not count.
    [[nodiscard]] int renderedFrames() const { return m_renderedFrames; }

protected:
    void paint(QPainter& painter) override;
    void resized() override;
    void childAdded(TTreeObject* child) override;
    void childRemoved(TTreeObject* child) override;

private:
    void renderFrame();

    AlphaColor m_color = claWhite;
    TMultisample m_multisample = TMultisample::FourSamples;
    QString m_cameraName;
    bool m_usingDesignCamera = true;
    Camera3D m_camera;
    QImage m_frame;
    float m_pixelRatio = 1.0f;
    bool m_frameValid = false;
    int m_renderedFrames = 0;
};

} // namespace tk
