/*
 * Holds text, font, alignment and wrapping in the control itself and copies them into the "text"
 * part of the look. The control's fields are the lasting state, so they survive a change of look:
 * applyStyle binds the new part and updateTextPart fills it. The setters use the same path, and
 * without a bound part they just store and repaint.
 */
#include "toolkit/controls/TextControl.h"

#include "toolkit/shapes/FontProperties.h"

#include "toolkit/core/ClassBuilder.h"
#include "toolkit/shapes/BrushObject.h"

namespace tk {

TTextControl::TTextControl(TComponent* owner)
    : TStyledControl(owner)
{
}

// A pure virtual destructor still needs a body, because the destructors of derived classes call
// it.
TTextControl::~TTextControl()
{
    m_textPart = nullptr;
}

void TTextControl::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateTextPart();
}

void TTextControl::setFont(const TFont& font)
{
    // Unlike the other setters, this one does not compare first, so setting an equal font also
    // updates the part and repaints.
    m_font = font;
    updateTextPart();
}

void TTextControl::setTextAlign(TTextAlign align)
{
    if (align == m_textAlign)
        return;
    m_textAlign = align;
    updateTextPart();
}

void TTextControl::setVertTextAlign(TTextAlign align)
{
    if (align == m_vertTextAlign)
        return;
    m_vertTextAlign = align;
    updateTextPart();
}

void TTextControl::setWordWrap(bool wrap)
{
    if (wrap == m_wordWrap)
        return;
    m_wordWrap = wrap;
    updateTextPart();
}

void TTextControl::applyStyle()
{
    TStyledControl::applyStyle();
    m_textPart = stylePart<TText>(u"text");
    // A look that carries a text colour of its own ("foreground") overrides the part's colour;
    // otherwise the part keeps the colour the style gave it.
    if (m_textPart) {
        // The colour is copied here, once for each look taken. updateTextPart leaves it alone, so
        // changing the text or font does not reset it.
        if (auto* foreground = stylePart<TBrushObject>(u"foreground"))
            m_textPart->setFillColor(foreground->brush().color());
    }
    updateTextPart();
}

void TTextControl::freeStyle()
{
    m_textPart = nullptr;
    TStyledControl::freeStyle();
}

void TTextControl::updateTextPart()
{
    // All five settings go in together, overwriting what the style gave the part, so a new part
    // needs no record of which ones changed.
    if (m_textPart) {
        m_textPart->setText(m_text);
        m_textPart->setFont(m_font);
        m_textPart->setHorzTextAlign(m_textAlign);
        m_textPart->setVertTextAlign(m_vertTextAlign);
        m_textPart->setWordWrap(m_wordWrap);
    }
    repaint();
}

namespace {

// Shared by TextAlign and VertTextAlign, so both accept the same three names.
const std::initializer_list<std::pair<const char*, TTextAlign>> kTextAligns = {
    {"taCenter", TTextAlign::Center}, {"taLeading", TTextAlign::Leading}, {"taTrailing", TTextAlign::Trailing}};

} // namespace

void TTextControl::registerClass()
{
    ClassBuilder<TTextControl> b("TTextControl", u"TStyledControl");
    addFontProperties(b);
    b.styled()
        .stringProp("Text", &TTextControl::text, &TTextControl::setText)
        .enumProp<TTextAlign>("TextAlign", &TTextControl::textAlign, &TTextControl::setTextAlign, kTextAligns)
        .enumProp<TTextAlign>("VertTextAlign", &TTextControl::vertTextAlign, &TTextControl::setVertTextAlign, kTextAligns)
        .boolProp("WordWrap", &TTextControl::wordWrap, &TTextControl::setWordWrap);
}

} // namespace tk
