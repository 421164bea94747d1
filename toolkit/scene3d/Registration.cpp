/*
 * Registers the visual classes and then the 3D ones, once per process, however often and from
 * however many threads it is called.
 */
#include "toolkit/scene3d/Registration.h"

#include "toolkit/visual/Registration.h"
#include "toolkit/scene3d/Control3D.h"
#include "toolkit/scene3d/Grid3D.h"
#include "toolkit/scene3d/Layer3D.h"
#include "toolkit/scene3d/PlainObject3D.h"
#include "toolkit/scene3d/Viewport3D.h"

#include <mutex>

namespace tk {

void registerSceneClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerVisualClasses();
        // Goes ahead of the layer, grid and plain kinds, which name it as their parent.
        TControl3D::registerClass();
        TViewport3D::registerClass();
        TLayer3D::registerClass();
        TGrid3D::registerClass();
        TPlainObject3D::registerKinds();
    });
}

} // namespace tk
