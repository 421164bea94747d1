#pragma once

#include "toolkit/controls/StyledControl.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/shapes/Text.h"

namespace tk {

// Base of the controls that show a text through their look (labels, buttons, check boxes,
// header items). The control's text, alignment, word wrap and font go into the style part
// "text"; the part keeps its own colour unless the look has a "foreground" brush, whose colour
// then becomes the text colour.
class TTextControl : public TStyledControl {
public:
    explicit TTextControl(TComponent* owner = nullptr);
    // Only the concrete kinds (TLabel, TButton, ...) are created.
    ~TTextControl() override = 0;

    [[nodiscard]] QString className() const override { return QStringLiteral("TTextControl"); }
    static void registerClass();

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString& text);
    [[nodiscard]] const TFont& font() const { return m_font; }
    void setFont(const TFont& font);
    [[nodiscard]] TTextAlign textAlign() const { return m_textAlign; }
    void setTextAlign(TTextAlign align);
    [[nodiscard]] TTextAlign vertTextAlign() const { return m_vertTextAlign; }
    void setVertTextAlign(TTextAlign align);
    [[nodiscard]] bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);

    // The bound "text" part of the look; nullptr before the look is taken or when it has none.
    [[nodiscard]] TText* textPart() const { return m_textPart; }

protected:
    void applyStyle() override;
    void freeStyle() override;
    // Puts the text settings into the bound part again (after any of them changed).
    void updateTextPart();

private:
    QString m_text;
    TFont m_font;
    TTextAlign m_textAlign = TTextAlign::Leading;
    TTextAlign m_vertTextAlign = TTextAlign::Center;
    bool m_wordWrap = false;
    TText* m_textPart = nullptr;
};

} // namespace tk
