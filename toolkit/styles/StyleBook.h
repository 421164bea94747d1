#pragma once

#include "toolkit/core/TreeObject.h"

#include <memory>

namespace tk {

class StyleSheet;

// A window's own style sheet, given as style text lines (Resource.Strings) or as the name of a
// style text built into the program (StyleResource).
class TStyleBook : public TTreeObject {
public:
    explicit TStyleBook(TComponent* owner = nullptr);
    ~TStyleBook() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TStyleBook"); }
    static void registerClass();

    [[nodiscard]] const StyleSheet* sheet() const { return m_sheet.get(); }
    void setSheet(std::shared_ptr<const StyleSheet> sheet) { m_sheet = std::move(sheet); }
    // Reads the sheet from style text; throws EReadError naming the line on bad text.
    void setStyleText(QStringView text);

private:
    std::shared_ptr<const StyleSheet> m_sheet;
};

} // namespace tk
