#pragma once

#include "toolkit/scene3d/Control3D.h"

namespace tk {

// A 3D object kind that definitions may name and that draws nothing itself: a dummy that only
// groups and moves its children, a camera or a light (this scene is drawn unlit through the
// view's built-in camera). It answers to the name it was created under.
class TPlainObject3D : public TControl3D {
public:
    TPlainObject3D(TComponent* owner, QString kindName);

    [[nodiscard]] QString className() const override { return m_kindName; }
    // Registers the kinds TDummy, TCamera and TLight.
    static void registerKinds();

private:
    QString m_kindName;
};

} // namespace tk
