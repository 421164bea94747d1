#pragma once

#include "toolkit/core/TreeObject.h"
#include "toolkit/graphics/Brush.h"

namespace tk {

// A brush carried by a look under a part name ("foreground" for the text colour, "selection"
// for selected text). It is not drawn; controls read its brush.
class TBrushObject : public TTreeObject {
public:
    explicit TBrushObject(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TBrushObject"); }
    static void registerClass();

    [[nodiscard]] const TBrush& brush() const { return m_brush; }
    void setBrush(const TBrush& brush) { m_brush = brush; }

private:
    TBrush m_brush{TBrushKind::Solid, claWhite};
};

} // namespace tk
