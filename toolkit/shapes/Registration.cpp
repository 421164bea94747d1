/*
 * Registers the shape classes, together with the visual classes, once per process, however often
 * and from whichever thread the function is called.
 */
#include "toolkit/shapes/Registration.h"

#include "toolkit/visual/Registration.h"
#include "toolkit/shapes/BrushObject.h"
#include "toolkit/shapes/CalloutRectangle.h"
#include "toolkit/shapes/Circle.h"
#include "toolkit/visual/Content.h"
#include "toolkit/shapes/Ellipse.h"
#include "toolkit/shapes/Image.h"
#include "toolkit/visual/Layout.h"
#include "toolkit/shapes/Line.h"
#include "toolkit/shapes/Path.h"
#include "toolkit/shapes/Rectangle.h"
#include "toolkit/shapes/RoundRect.h"
#include "toolkit/shapes/Shape.h"
#include "toolkit/shapes/Text.h"

#include <mutex>

namespace tk {

void registerShapeClasses()
{
    static std::once_flag once;
    // A caller arriving during the first run waits until it is finished. If a registration throws,
    // the flag stays unset and the next call runs the whole list again.
    std::call_once(once, [] {
        registerVisualClasses();
        TImage::registerClass();
        TBrushObject::registerClass();
        // TShape goes ahead of TRectangle, TRoundRect and TText, which name it as their parent
        // class.
        TShape::registerClass();
        TRectangle::registerClass();
        TCalloutRectangle::registerClass();
        TRoundRect::registerClass();
        TEllipse::registerClass();
        TCircle::registerClass();
        TLine::registerClass();
        TPath::registerClass();
        TText::registerClass();
    });
}

} // namespace tk
