#pragma once

#include "toolkit/controls/StyledControl.h"
#include "toolkit/edits/MemoLayout.h"
#include "toolkit/edits/TextEditing.h"
#include "toolkit/edits/TextBlocks.h"
#include "toolkit/graphics/AlphaColor.h"
#include "toolkit/graphics/Font.h"

#include <QStringList>

#include <cstdint>

namespace tk {

class TScrollBar;

// A multi-line text field for texts of any size, up to a path text of tens of megabytes in one
// line. The text is one string with an index of its paragraphs; rows are laid out only where
// they are shown (see MemoLayout), so setting a huge text and painting a page stay cheap.
// It paints inside its look's part "content" with the "foreground" brush's colour, selected
// text on the "selection" brush's colour, and scrolls with the "vscrollbar" part (and
// "hscrollbar" without word wrap). Scrolling goes by whole rows.
class TMemo : public TStyledControl, public TextEditing {
public:
    explicit TMemo(TComponent* owner = nullptr);
    ~TMemo() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TMemo"); }
    static void registerClass();

    [[nodiscard]] QString text() const { return m_blocks.text(); }
    // Replaces the text; the caret goes to the start. Raises no OnChange (only the user's
    // edits do).
    void setText(const QString& text);
    void clear() { setText(QString()); }
    [[nodiscard]] bool isEmpty() const { return m_blocks.isEmpty(); }
    // Lines are the paragraphs of the text, separated by line breaks.
    [[nodiscard]] int lineCount() const { return m_blocks.paragraphCount(); }
    // A copy of the lines; with a huge text prefer text().
    [[nodiscard]] QStringList lines() const { return m_blocks.paragraphs(); }
    void setLines(const QStringList& lines) { setText(lines.join(u'\n')); }

    [[nodiscard]] bool wordWrap() const { return m_layout.wordWrap(); }
    void setWordWrap(bool wrap);
    [[nodiscard]] bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    [[nodiscard]] const TFont& font() const { return m_font; }
    void setFont(const TFont& font);

    // Raised after every change the user makes to the text (typing, deleting, cutting, pasting).
    void setOnChange(TNotifyEvent handler) { m_onChange = std::move(handler); }

    [[nodiscard]] qsizetype caretPosition() const { return m_caret; }
    // Moves the caret and drops the selection.
    void setCaretPosition(qsizetype position);
    // Replaces the selection (or inserts at the caret) as if typed, unless read-only.
    void insertText(const QString& text);

    // Scrolling, in rows. The first visible row is counted with the present estimates of the
    // rows not laid out yet, as the scroll bar shows it.
    [[nodiscard]] std::int64_t firstVisibleRow();
    [[nodiscard]] std::int64_t rowCount() const { return m_layout.rowCount(); }
    [[nodiscard]] int visibleRowCount();
    void scrollToRow(std::int64_t row);
    // Scrolls by whole rows, down for positive counts, stopping at both ends.
    void scrollBy(std::int64_t rows);
    [[nodiscard]] float horizontalOffset() const { return m_hOffset; }

    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local) override;
    void mouseMove(Qt::KeyboardModifiers modifiers, PointF local) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, PointF local) override;
    bool mouseWheel(Qt::KeyboardModifiers modifiers, int delta) override;
    bool keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers) override;

protected:
    [[nodiscard]] const QString& editedText() const override { return m_blocks.text(); }
    [[nodiscard]] bool editingReadOnly() const override { return m_readOnly; }
    void typeOverSelection(const QString& text) override { insertText(text); }
    void selectionPlaced() override;
    void applyStyle() override;
    void freeStyle() override;
    void prepareForPaint() override;
    void paintOver(QPainter& painter) override;
    void resized() override;

private:
    // The text area in local coordinates: the "content" part less a small inner margin.
    [[nodiscard]] RectF textRect() const;
    // Brings the layout's width and the scroll bars up to the present geometry.
    void syncGeometry();
    void syncScrollBars();
    void verticalBarMoved();
    void horizontalBarMoved();
    // Keeps the last page full: the first row never lies below one page above the end.
    void clampTop();
    void ensureCaretVisible();
    void moveCaret(qsizetype position, bool extendSelection);
    void replaceSelection(const QString& text);
    void textEdited();
    [[nodiscard]] qsizetype positionAtPoint(PointF local);
    void moveVertically(std::int64_t rows, bool extendSelection);
    void paintRow(QPainter& painter, MemoRow row, float y, const RectF& area);
    void paintLine(QPainter& painter, int block, int lineIndex, QPointF origin);

    TextBlocks m_blocks;
    MemoLayout m_layout;
    TFont m_font;
    bool m_readOnly = false;
    float m_goalX = -1.0f;  // the x Up and Down keep to, < 0 when not set
    MemoRow m_top;
    float m_hOffset = 0.0f;
    bool m_selecting = false;
    bool m_syncingBars = false;
    TNotifyEvent m_onChange;
    TScrollBar* m_vbar = nullptr;
    TScrollBar* m_hbar = nullptr;
    TControl* m_content = nullptr;
    AlphaColor m_foreground = claBlack;
    AlphaColor m_selectionColor = 0x703399FFU;
};

} // namespace tk
