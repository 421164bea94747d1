#pragma once

#include "toolkit/visual/Layout.h"

namespace tk {

// The part of a look that a control fills with its own content (the text field of a spin box,
// the cells of a grid row).
class TContent : public TLayout {
public:
    explicit TContent(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TContent"); }
    static void registerClass();
};

} // namespace tk
