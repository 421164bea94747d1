#include "toolkit/controls/Label.h"

#include "toolkit/core/ClassBuilder.h"

namespace tk {

TLabel::TLabel(TComponent* owner)
    : TTextControl(owner)
{
    setHitTest(false);
    setCanFocus(false);
    setWordWrap(true);
}

void TLabel::registerClass()
{
    ClassBuilder<TLabel>("TLabel", u"TTextControl")
        .styled()
        .boolProp("AutoSize", &TLabel::autoSize, &TLabel::setAutoSize)
        // Long texts are clipped by the part's own rectangle; no ellipsis is drawn.
        .ignored("Trimming");
}

} // namespace tk
