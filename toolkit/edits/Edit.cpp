/*
 * Edits, scrolls and paints one line of text. Clicks, drags and arrow keys go through moveCaret
 * and typed characters through insertText; both then bring the caret into view and ask for a
 * repaint. The text, the caret, the anchor and m_scroll belong together: code that replaces m_text
 * must put the caret back within it, because the caret indexes the list of character positions
 * directly. Painting and hit testing share textLeft, so a click lands on the character seen there.
 * Edits stay unconfirmed in m_text until a confirm compares them with m_confirmedText.
 */
#include "toolkit/edits/Edit.h"

#include "toolkit/visual/ControlHost.h"
#include "toolkit/edits/EditLook.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/shapes/FontProperties.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

constexpr float kTextInset = 2.0f;

// The caret positions of a one-line text: x of every position from 0 to its length.
std::vector<float> caretXs(const QString& text, const QFont& font)
{
    // No line width is set, so the text is never wrapped and a single line holds all of it.
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // One entry more than there are characters: "abc" gives four, an empty text one. Callers rely
    // on that when they read back() or index by a caret standing at the end.
    std::vector<float> xs(size_t(text.size()) + 1, 0.0f);
    if (line.isValid()) {
        for (int i = 0; i <= text.size(); ++i)
            xs[size_t(i)] = static_cast<float>(line.cursorToX(i));
    }
    return xs;
}

} // namespace

TEdit::TEdit(TComponent* owner)
    : TStyledControl(owner)
    // Empty paste removes the selection, select() clamps its two ends apart, and the caret steps
    // by code units: as the edit has always done.
    , TextEditing({.insertKeyShortcuts = false,
                   .emptyPasteRemovesSelection = true,
                   .selectFromClampedStart = false,
                   .surrogatePairIsOneCharacter = false})
{
    setCanFocus(true);
    setCursor(Qt::IBeamCursor);
}

TEdit::~TEdit() = default;

void TEdit::setText(const QString& text)
{
    showText(text);
}

void TEdit::showText(const QString& text)
{
    m_text = text;
    // With both copies equal, the next confirm sees no difference, so a text set by code is not
    // reported as the user's change.
    m_confirmedText = text;
    m_caret = m_anchor = int(m_text.size());
    m_scroll = 0;
    keepCaretVisible();
    repaint();
}

void TEdit::setFont(const TFont& font)
{
    m_font = font;
    repaint();
}

// m_scroll can stay as it is: alignment counts only while the text fits, and then textLeft does
// not use the scroll.
void TEdit::setTextAlign(TTextAlign align)
{
    m_textAlign = align;
    repaint();
}

void TEdit::setCaretPosition(int position)
{
    moveCaret(position, false);
}

// Does for a selection placed elsewhere what moveCaret does after placing the caret itself.
void TEdit::selectionPlaced()
{
    keepCaretVisible();
    repaint();
}

bool TEdit::accepts(QChar c) const
{
    return m_filterChar.isEmpty() || m_filterChar.contains(c);
}

void TEdit::insertText(const QString& text)
{
    if (m_readOnly)
        return;
    // Characters are filtered one by one, so a paste may go in partly: with the filter
    // "0123456789", pasting "12a3" inserts "123".
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        // A one-line field keeps no line breaks or other control characters.
        if ((c.isPrint() || c.isSurrogate()) && accepts(c))
            kept.append(c);
    }
    // Typed characters the filter refuses leave the field as it was, selection included; only
    // an empty text (Backspace, Delete, Cut) removes the selection.
    if (kept.isEmpty() && (!text.isEmpty() || selectionLength() == 0))
        return;
    // Taken before the replacement, since the selection is derived from the caret and anchor,
    // which are still the old ones here. Replacing positions 2 to 5 with "xy" leaves the caret at
    // 4.
    const int from = selectionStart();
    m_text.replace(from, selectionLength(), kept);
    m_caret = m_anchor = from + kept.size();
    keepCaretVisible();
    repaint();
    // Raised last, when text, caret and scroll already agree, so the handler may read them or set
    // the text anew.
    if (m_onChangeTracking)
        m_onChangeTracking(this);
}

void TEdit::confirm()
{
    confirmText();
}

void TEdit::confirmText()
{
    // The hook runs at every confirm, even when nothing was typed, and gets a copy: the field
    // changes only if the hook leaves a different text in it. The comparison with the confirmed
    // text comes afterwards, so a hook that restores the old text also prevents OnChange.
    if (m_onValidate) {
        QString validated = m_text;
        m_onValidate(this, validated);
        if (validated != m_text) {
            m_text = validated;
            // The hook may have shortened the text; a caret left past its end would index outside
            // the caret positions when painting.
            m_caret = m_anchor = std::min(m_caret, m_text.size());
            repaint();
        }
    }
    if (m_text == m_confirmedText)
        return;
    // Stored before the event, so that a handler which causes another confirm, for example by
    // moving the focus, does not raise OnChange again for the same text.
    m_confirmedText = m_text;
    raiseChange();
}

void TEdit::raiseChange()
{
    if (m_onChange)
        m_onChange(this);
}

void TEdit::applyStyle()
{
    m_content = stylePart<TControl>(u"content");
    m_foreground = lookBrushColor(*this, u"foreground", claBlack);
    m_selectionColor = lookBrushColor(*this, u"selection", 0x703399FFU);
}

void TEdit::freeStyle()
{
    // The part belongs to the look being dropped; with null, contentRect falls back to the whole
    // control.
    m_content = nullptr;
}

RectF TEdit::textRect() const
{
    const RectF r = contentRect(*this, m_content);
    // The right edge never passes the left one: a content 3 wide gives a width of 0 and not -1.
    return {r.left + kTextInset, r.top, std::max(r.left + kTextInset, r.right - kTextInset), r.bottom};
}

// The x at which the text's first character is drawn, in the control's coordinates. In an area 100
// wide, a text 60 wide starts 20 from the left edge when centred and 40 when trailing.
float TEdit::textLeft() const
{
    const RectF area = textRect();
    const float width = static_cast<float>(QFontMetricsF(m_font.toQFont()).horizontalAdvance(m_text));
    // A text shorter than the field is aligned; a longer one scrolls with the caret.
    if (width <= area.width()) {
        switch (m_textAlign) {
        case TTextAlign::Center:
            return area.left + (area.width() - width) / 2;
        case TTextAlign::Trailing:
            return area.right - width;
        case TTextAlign::Leading:
            break;
        }
        return area.left;
    }
    return area.left - m_scroll;
}

// Changes m_scroll by the least that shows the caret. In an area 100 wide, with a scroll of 0 and
// the caret at 150, the scroll becomes 51, which puts the caret at 99, its one pixel still inside.
void TEdit::keepCaretVisible()
{
    const RectF area = textRect();
    const std::vector<float> xs = caretXs(m_text, m_font.toQFont());
    const float caretX = xs[size_t(m_caret)];
    const float width = xs.back();
    if (width <= area.width()) {
        m_scroll = 0;
        return;
    }
    if (caretX - m_scroll > area.width() - 1)
        m_scroll = caretX - area.width() + 1;
    if (caretX - m_scroll < 0)
        m_scroll = caretX;
    // After a deletion the old scroll may lie past the shorter text; the limit pulls it back,
    // leaving one pixel for a caret at the end. The upper bound is above zero here because shorter
    // texts returned earlier.
    m_scroll = std::clamp(m_scroll, 0.0f, width - area.width() + 1);
}

// Picks the caret position nearest to x, so the right half of a character puts the caret after it.
// With positions 0, 10 and 20, an offset of 14 gives 1 and 16 gives 2; at 15 the strict comparison
// keeps the earlier one. Points outside the text give its nearer end.
int TEdit::positionAt(float x) const
{
    const std::vector<float> xs = caretXs(m_text, m_font.toQFont());
    const float rel = x - textLeft();
    int best = 0;
    for (int i = 1; i < int(xs.size()); ++i) {
        if (std::abs(xs[size_t(i)] - rel) < std::abs(xs[size_t(best)] - rel))
            best = i;
    }
    return best;
}

void TEdit::moveCaret(qsizetype position, bool extendSelection)
{
    placeCaret(position, extendSelection);
    keepCaretVisible();
    repaint();
}

void TEdit::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local)
{
    TStyledControl::mouseDown(button, modifiers, local);
    if (button != Qt::LeftButton)
        return;
    m_selecting = true;
    // Shift keeps the anchor and selects up to the click; a plain click starts a new selection
    // there, which mouseMove extends.
    moveCaret(positionAt(local.x), modifiers.testFlag(Qt::ShiftModifier));
}

void TEdit::mouseMove(Qt::KeyboardModifiers, PointF local)
{
    if (m_selecting)
        moveCaret(positionAt(local.x), true);
}

void TEdit::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local)
{
    TStyledControl::mouseUp(button, modifiers, local);
    if (button == Qt::LeftButton)
        m_selecting = false;
}

void TEdit::focusChanged(bool focused)
{
    TStyledControl::focusChanged(focused);
    if (!focused) {
        // A button release may not arrive once the focus is gone; without this, later mouse moves
        // would go on selecting.
        m_selecting = false;
        confirm();
    }
}

bool TEdit::keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const qsizetype length = m_text.size();
    switch (key) {
    case Qt::Key_Left:
        // Without Shift, an arrow first collapses a selection to its edge on that side: with 2 to
        // 5 selected, Left goes to 2 and Right to 5, wherever the caret was.
        moveCaret(!shift && selectionLength() > 0 ? selectionStart() : m_caret - 1, shift);
        return true;
    case Qt::Key_Right:
        moveCaret(!shift && selectionLength() > 0 ? selectionStart() + selectionLength() : m_caret + 1, shift);
        return true;
    case Qt::Key_Home:
        moveCaret(0, shift);
        return true;
    case Qt::Key_End:
        moveCaret(length, shift);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        confirm();
        if (m_killFocusByReturn) {
            // Asked after the confirm, whose handlers may already have moved the focus to another
            // control; that one must not lose it.
            if (IControlHost* h = host(); h && h->focusedControl() == this)
                h->setFocusedControl(nullptr);
        }
        return true;
    default:
        break;
    }
    // An empty result means the key is no shortcut and goes on to deletion and typing; otherwise
    // the shortcut's own answer is returned, which may be false.
    if (const std::optional<bool> handled = runEditingShortcut(key, modifiers))
        return *handled;
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        deleteCharacter(key);
        return true;
    }
    // One control character is enough to refuse the whole key text, so keys such as Tab and Escape
    // stay unhandled and can serve the window.
    if (!text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() || c.isSurrogate(); })) {
        // A character the filter refuses is swallowed, not passed on to the window.
        insertText(text);
        return true;
    }
    return false;
}

void TEdit::paintOver(QPainter& painter)
{
    // The clip is the whole content and not the inset text area, so a caret at either end of the
    // text is not cut off.
    const RectF clip = contentRect(*this, m_content);
    const RectF area = textRect();
    const QFont font = m_font.toQFont();
    const QFontMetricsF metrics(font);
    const std::vector<float> xs = caretXs(m_text, font);
    const float left = textLeft();
    const float lineHeight = static_cast<float>(metrics.height());
    const float top = area.top + (area.height() - lineHeight) / 2;
    painter.save();
    painter.setClipRect(clip.toQRectF(), Qt::IntersectClip);
    if (selectionLength() > 0) {
        const float x1 = xs[size_t(selectionStart())];
        const float x2 = xs[size_t(selectionStart() + selectionLength())];
        painter.fillRect(QRectF(left + x1, top, x2 - x1, lineHeight), toQColor(m_selectionColor));
    }
    painter.setFont(font);
    painter.setPen(toQColor(m_foreground));
    painter.drawText(QPointF(left, top + metrics.ascent()), m_text);
    // Rounded to a whole pixel so the one-pixel caret stays sharp instead of being smeared over
    // two columns.
    if (isFocused())
        painter.fillRect(QRectF(std::round(left + xs[size_t(m_caret)]), top, 1.0, lineHeight), toQColor(m_foreground));
    painter.restore();
}

void TEdit::registerClass()
{
    ClassBuilder<TEdit> b("TEdit", u"TStyledControl");
    b.styled()
        .stringProp("Text", &TEdit::text, &TEdit::setText)
        .boolProp("ReadOnly", &TEdit::isReadOnly, &TEdit::setReadOnly)
        .stringProp("FilterChar", &TEdit::filterChar, &TEdit::setFilterChar)
        .boolProp("KillFocusByReturn", &TEdit::killFocusByReturn, &TEdit::setKillFocusByReturn)
        .enumProp<TTextAlign>("TextAlign", &TEdit::textAlign, &TEdit::setTextAlign,
                              {{"taCenter", TTextAlign::Center}, {"taLeading", TTextAlign::Leading}, {"taTrailing", TTextAlign::Trailing}})
        .eventProp("OnChange", &TEdit::setOnChange)
        .eventProp("OnChangeTracking", &TEdit::setOnChangeTracking)
        .ignored("KeyboardType")
        .ignored("Password")
        .ignored("MaxLength");
    addFontProperties(b);
}

} // namespace tk
