/*
 * Draws a text with Qt's own layout, using the shape's fill as the text brush and leaving the
 * stroke undrawn. Measuring and drawing share the same font, rectangle and flags, so textRect()
 * describes what paint() draws. How far the text reaches past the control is kept in m_overflow
 * until the text, font, alignment, wrapping or size changes.
 */
#include "toolkit/shapes/Text.h"

#include "toolkit/shapes/FontProperties.h"

#include "toolkit/core/ClassBuilder.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace tk {

TText::TText(TComponent* owner)
    : TShape(owner)
{
    // TShape starts with a grey fill and a solid black stroke, which are replaced here. As this
    // runs in the constructor, a brushChanged override in a class derived from TText is not
    // reached.
    setFill(TBrush(TBrushKind::Solid, claBlack));
    setStroke(TBrush(TBrushKind::None, claBlack));
}

void TText::setText(const QString& text)
{
    if (text == m_text)
        return;
    // The first repaint runs while the old text and its overflow still hold, so it covers what was
    // drawn before; textChanged() then repaints for the new text. The other setters below keep the
    // same order.
    repaint();
    m_text = text;
    textChanged();
}

void TText::setFont(const TFont& font)
{
    if (font == m_font)
        return;
    repaint();
    m_font = font;
    textChanged();
}

void TText::setHorzTextAlign(TTextAlign align)
{
    if (align == m_horzAlign)
        return;
    repaint();
    m_horzAlign = align;
    textChanged();
}

void TText::setVertTextAlign(TTextAlign align)
{
    if (align == m_vertAlign)
        return;
    repaint();
    m_vertAlign = align;
    textChanged();
}

void TText::setWordWrap(bool wrap)
{
    if (wrap == m_wordWrap)
        return;
    repaint();
    m_wordWrap = wrap;
    textChanged();
}

void TText::textChanged()
{
    // A negative value means not measured yet. It is set before the repaint so that an overflow
    // asked for from there on is that of the new text.
    m_overflow = -1.0f;
    repaint();
}

void TText::resized()
{
    // The size moves aligned text and changes where wrapped lines break, so the kept overflow no
    // longer holds.
    m_overflow = -1.0f;
}

int TText::textFlags() const
{
    int flags = Qt::TextDontClip;
    switch (m_horzAlign) {
    case TTextAlign::Center:
        flags |= Qt::AlignHCenter;
        break;
    case TTextAlign::Leading:
        flags |= Qt::AlignLeft;
        break;
    case TTextAlign::Trailing:
        flags |= Qt::AlignRight;
        break;
    }
    switch (m_vertAlign) {
    case TTextAlign::Center:
        flags |= Qt::AlignVCenter;
        break;
    case TTextAlign::Leading:
        flags |= Qt::AlignTop;
        break;
    case TTextAlign::Trailing:
        flags |= Qt::AlignBottom;
        break;
    }
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

RectF TText::textRect() const
{
    if (m_text.isEmpty())
        return {};
    const QFontMetricsF metrics(m_font.toQFont());
    // Qt may return a rectangle larger than the one passed in, with negative left or top values
    // when aligned text does not fit.
    const QRectF r = metrics.boundingRect(localRect().toQRectF(), textFlags(), m_text);
    return {static_cast<float>(r.left()), static_cast<float>(r.top()), static_cast<float>(r.right()),
            static_cast<float>(r.bottom())};
}

float TText::paintOverflow() const
{
    if (m_overflow < 0.0f) {
        const RectF t = textRect();
        // The result is at least 1, so it cannot be mistaken for the unmeasured mark, and later
        // calls return it without measuring again.
        m_overflow = 1.0f;
        if (!m_text.isEmpty()) {
            // Text 130 wide centred in a control 100 wide runs from -15 to 115, so it reaches out
            // by 15 and the result is 16. Text that fits gives 2, an empty text 1.
            m_overflow = std::max({m_overflow, -t.left, -t.top, t.right - width(), t.bottom - height()}) + 1.0f;
        }
    }
    return m_overflow;
}

void TText::paint(QPainter& painter)
{
    if (m_text.isEmpty() || !fill().isVisible())
        return;
    const QRectF area = localRect().toQRectF();
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(m_font.toQFont());
    // QPainter draws text with the pen, so the fill brush is wrapped in one. A gradient spans the
    // control's rectangle, not the extent of the text.
    painter.setPen(QPen(fill().toQBrush(area, 1.0f), 1.0));
    painter.drawText(area, textFlags(), m_text);
    painter.restore();
}

void TText::registerClass()
{
    const std::initializer_list<std::pair<const char*, TTextAlign>> aligns = {
        {"taCenter", TTextAlign::Center}, {"taLeading", TTextAlign::Leading}, {"taTrailing", TTextAlign::Trailing}};
    ClassBuilder<TText> b("TText", u"TShape");
    addFontProperties(b);
    b.stringProp("Text", &TText::text, &TText::setText)
        .enumProp<TTextAlign>("HorzTextAlign", &TText::horzTextAlign, &TText::setHorzTextAlign, aligns)
        .enumProp<TTextAlign>("VertTextAlign", &TText::vertTextAlign, &TText::setVertTextAlign, aligns)
        .boolProp("WordWrap", &TText::wordWrap, &TText::setWordWrap)
        .ignored("Trimming");
}

} // namespace tk
