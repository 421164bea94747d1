#pragma once

#include "toolkit/graphics/Font.h"
#include "toolkit/shapes/Shape.h"

namespace tk {

// Where text lies along one direction of its rectangle (taCenter, taLeading, taTrailing).
enum class TTextAlign { Center, Leading, Trailing };

// A text drawn in the shape's fill colour (Fill.Color is the text colour) inside its rectangle,
// aligned and optionally wrapped at word boundaries. Text is neither clipped nor elided: what
// does not fit runs past the rectangle. A text has a black solid fill and no stroke by default.
class TText : public TShape {
public:
    explicit TText(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TText"); }
    static void registerClass();

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString& text);
    [[nodiscard]] const TFont& font() const { return m_font; }
    void setFont(const TFont& font);
    [[nodiscard]] TTextAlign horzTextAlign() const { return m_horzAlign; }
    void setHorzTextAlign(TTextAlign align);
    [[nodiscard]] TTextAlign vertTextAlign() const { return m_vertAlign; }
    void setVertTextAlign(TTextAlign align);
    [[nodiscard]] bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);

    // Qt alignment and wrapping flags for drawing the text in its rectangle.
    [[nodiscard]] int textFlags() const;
    // The rectangle the drawn text covers, in local coordinates (it may reach past the control).
    [[nodiscard]] RectF textRect() const;

protected:
    void paint(QPainter& painter) override;
    [[nodiscard]] float paintOverflow() const override;
    void resized() override;

private:
    void textChanged();

    QString m_text;
    TFont m_font;
    TTextAlign m_horzAlign = TTextAlign::Center;
    TTextAlign m_vertAlign = TTextAlign::Center;
    bool m_wordWrap = false;
    // How far the text reaches past the rectangle, measured when first needed after a change.
    mutable float m_overflow = -1.0f;
};

} // namespace tk
