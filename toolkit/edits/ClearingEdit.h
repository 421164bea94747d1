#pragma once

#include "toolkit/edits/Edit.h"

namespace tk {

// A one-line text field taking the look "clearingeditstyle"; it edits as TEdit does.
class TClearingEdit : public TEdit {
public:
    using TEdit::TEdit;

    [[nodiscard]] QString className() const override { return QStringLiteral("TClearingEdit"); }
};

} // namespace tk
