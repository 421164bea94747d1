// How the string grid takes its look apart and paints what the look leaves to it: the rows,
// the cell texts and the header items. The grid's model and input are in StringGrid.cpp.
#include "toolkit/grid/StringGrid.h"

#include "toolkit/visual/ControlHost.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/core/Loader.h"
#include "toolkit/core/ObjectNode.h"
#include "toolkit/core/PropertyValues.h"
#include "toolkit/grid/GridLayer.h"
#include "toolkit/grid/StringColumn.h"
#include "toolkit/shapes/BrushObject.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/shapes/Shape.h"
#include "toolkit/styles/DefaultStyle.h"
#include "toolkit/styles/StyleBook.h"
#include "toolkit/styles/StyleLookup.h"
#include "toolkit/styles/StyleSheet.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tk {

namespace {

// These colours draw the header items and the background when no look provides them.
constexpr AlphaColor kHeaderTop = 0xFF505050;
constexpr AlphaColor kHeaderBottom = 0xFF303030;
constexpr AlphaColor kHeaderBorder = 0xFF222222;
constexpr AlphaColor kPlainBackground = 0xFF404040;
// The inline edit field uses these two colours with a look as well as without one.
constexpr AlphaColor kEditBackground = 0xFF333333;
constexpr AlphaColor kEditBorder = 0xFFF69E2D;

// The first object of a style tree whose StyleName is `part`, depth first.
const ObjectNode* findPartNode(const ObjectNode& node, QStringView part)
{
    // The node itself is tested before its children, so the root of a style can be the part. The
    // result points into the given tree and lives only as long as that tree.
    for (const ObjectProperty& p : node.properties) {
        if (p.name.compare(u"StyleName", Qt::CaseInsensitive) == 0 && p.value.kind == ObjectValue::Kind::String
            && p.value.text.compare(part, Qt::CaseInsensitive) == 0)
            return &node;
    }
    for (const ObjectNode& child : node.children) {
        if (const ObjectNode* found = findPartNode(child, part))
            return found;
    }
    return nullptr;
}

std::optional<AlphaColor> colorProperty(const ObjectNode& node, std::initializer_list<const char16_t*> names)
{
    // The order of the names decides, not the order of the properties in the node: with "Color"
    // before "Fill.Color", a "Color" property wins even if it is listed later.
    for (const char16_t* name : names) {
        for (const ObjectProperty& p : node.properties) {
            if (p.name.compare(QStringView(name), Qt::CaseInsensitive) == 0)
                return value::toColor(p.value);
        }
    }
    return std::nullopt;
}

RectF rectIn(const TControl& from, const TControl& part)
{
    // Two opposite corners are taken through absolute coordinates, so a part nested at any depth
    // in the look is measured directly, including any scaling on the way.
    const PointF tl = from.absoluteToLocal(part.localToAbsolute({0, 0}));
    const PointF br = from.absoluteToLocal(part.localToAbsolute({part.width(), part.height()}));
    return {tl.x, tl.y, br.x, br.y};
}

QFont cellFont()
{
    return TFont{}.toQFont();
}

} // namespace

// A layer is a transparent carrier for a paint function, letting the grid draw at a chosen depth
// among the parts of its look. It takes no mouse hits, so presses reach what lies beneath, it is
// marked as not stored, and it fills its parent.
TGridLayer::TGridLayer(TComponent* owner, Painter painter)
    : TControl(owner)
    , m_painter(std::move(painter))
{
    setHitTest(false);
    setStored(false);
    setAlign(TAlignLayout::Contents);
}

void TGridLayer::paint(QPainter& painter)
{
    if (m_painter)
        m_painter(painter, localRect());
}

RectF TStringGrid::contentRect() const
{
    if (m_contentPart)
        return rectIn(*this, *m_contentPart);
    // Without a content part the header takes one row height off the top. The limit to the bottom
    // edge keeps the height from going negative in a grid lower than one row; headerRect() uses
    // the same height, so the two areas meet.
    RectF r = localRect();
    if (m_showHeader)
        r.top = std::min(r.bottom, r.top + m_rowHeight);
    return r;
}

RectF TStringGrid::headerRect() const
{
    if (!m_showHeader)
        return {};
    if (m_headerPart)
        return rectIn(*this, *m_headerPart);
    return {0, 0, width(), std::min(height(), m_rowHeight)};
}

void TStringGrid::applyStyle()
{
    // The parts are looked up first, because the layers, the colours, the bars and contentRect()
    // below all depend on these pointers. Any part may be missing from a look, so each one is
    // tested before use.
    m_headerPart = stylePart<TControl>(u"header");
    m_contentPart = stylePart<TControl>(u"content");
    m_selectionPart = stylePart<TControl>(u"selection");
    m_focusPart = stylePart<TControl>(u"focus");
    m_vScrollBar = stylePart<TScrollBar>(u"vscrollbar");
    m_hScrollBar = stylePart<TScrollBar>(u"hscrollbar");
    TComponent* lookOwner = styleResource();

    // The row shading goes beneath the selection and focus marks of the look, the texts above.
    if (m_contentPart) {
        // Index 0 puts the row layer beneath the children the content part already has, while the
        // text layer is added after them. Both are owned by the look, so they are destroyed with
        // it and not by the grid.
        m_rowLayer = new TGridLayer(lookOwner, [this](QPainter& p, const RectF& r) { paintRowBackgrounds(p, r); });
        m_contentPart->insertChild(0, m_rowLayer);
        m_textLayer = new TGridLayer(lookOwner, [this](QPainter& p, const RectF& r) { paintCellTexts(p, r); });
        m_textLayer->setParent(m_contentPart);
        // Rows and marks are placed at scrolled positions that can reach past the content area,
        // and the clip cuts them off at its edge.
        m_contentPart->setClipChildren(true);
        m_contentPart->realign();
    }
    if (m_headerPart) {
        m_headerLayer = new TGridLayer(lookOwner, [this](QPainter& p, const RectF& r) { paintHeaderItems(p, r); });
        m_headerLayer->setParent(m_headerPart);
        m_headerPart->setClipChildren(true);
        m_headerPart->setVisible(m_showHeader);
        m_headerPart->realign();
    }
    if (m_vScrollBar) {
        m_vScrollBar->setOrientation(TOrientation::Vertical);
        // The handler passes on only changes that come from the bar itself. When
        // updateScrollBars() sets the bar, the flag is up and the value is not sent back into
        // setScrollY().
        m_vScrollBar->setOnChange([this](TComponent*) {
            if (!m_updatingScrollBars)
                setScrollY(m_vScrollBar->value());
        });
    }
    if (m_hScrollBar) {
        m_hScrollBar->setOrientation(TOrientation::Horizontal);
        m_hScrollBar->setOnChange([this](TComponent*) {
            if (!m_updatingScrollBars)
                setScrollX(m_hScrollBar->value());
        });
    }
    readStyleColors();
    updateScrollBars();
    placeStyleMarks();
}

// With the pointers cleared, contentRect(), headerRect() and paint() fall back to their plain
// forms. The colours already read from the look are kept, and the plain painting goes on using
// them.
void TStringGrid::freeStyle()
{
    // The parts and the layers belong to the look and go with it.
    m_headerPart = m_contentPart = m_selectionPart = m_focusPart = nullptr;
    m_vScrollBar = m_hScrollBar = nullptr;
    m_rowLayer = m_textLayer = m_headerLayer = nullptr;
    m_headerItemLook = nullptr;
}

void TStringGrid::readStyleColors()
{
    // A colour is replaced only when the look has the part for it, so otherwise the value from the
    // last look, or the initial one, stays.
    if (auto* b = stylePart<TBrushObject>(u"linefill"))
        m_lineColor = b->brush().color();
    if (auto* b = stylePart<TBrushObject>(u"AlternatingRowBackground"))
        m_alternateColor = b->brush().color();
    if (auto* s = dynamic_cast<TShape*>(m_selectionPart))
        m_selectionColor = s->fill().color();
    if (auto* s = dynamic_cast<TShape*>(m_focusPart))
        m_focusColor = s->fill().color();

    // Text cells and header items have looks of their own; the grid paints them itself and
    // takes only their colours from those looks.
    StyleSources sources;
    // The sheet of the window's style book can be consulted only when the grid has a host. The
    // default style is a source in either case.
    if (IControlHost* h = host()) {
        if (auto* book = dynamic_cast<TStyleBook*>(h->styleSheet()))
            sources.windowSheet = book->sheet();
    }
    sources.defaultStyle = &defaultStyle();
    StyleRequest cellRequest;
    cellRequest.styleLookup = QStringLiteral("textcellstyle");
    if (const ObjectNode* look = lookupStyle(cellRequest, sources)) {
        if (const ObjectNode* fg = findPartNode(*look, u"foreground"))
            m_textColor = colorProperty(*fg, {u"Brush.Color"}).value_or(m_textColor);
    }
    StyleRequest headerRequest;
    headerRequest.styleLookup = QStringLiteral("headeritemstyle");
    if (const ObjectNode* look = lookupStyle(headerRequest, sources)) {
        if (const ObjectNode* text = findPartNode(*look, u"text"))
            m_headerTextColor = colorProperty(*text, {u"Color", u"Fill.Color"}).value_or(m_headerTextColor);
        makeHeaderItemLook(*look);
    }
}

void TStringGrid::makeHeaderItemLook(const ObjectNode& look)
{
    // The items' surfaces are the look's own shapes, as for every styled control; the grid
    // puts one copy under each item in turn and draws the header text over it itself, in the
    // colour of the look's "text" part, which is hidden for that.
    TComponent* owner = styleResource();
    // Without a look there is nothing to own the copy. m_headerItemLook then stays null and
    // paintHeaderItems() draws its own gradient.
    if (!owner)
        return;
    LoadContext context;
    context.owner = owner;
    TComponent* created = Loader::createTree(look, context);
    auto* item = dynamic_cast<TControl*>(created);
    // The style may describe something that is not a control and so cannot be painted as an item;
    // that object is deleted here, before the grid keeps any pointer to it.
    if (!item) {
        delete created;
        return;
    }
    // The copy gets no parent here, so it appears only when paintHeaderItems() paints it
    // explicitly.
    item->setStored(false);
    item->setHitTest(false);
    if (auto* text = dynamic_cast<TControl*>(item->findStyleResource(u"text")))
        text->setVisible(false);
    m_headerItemLook = item;
}

void TStringGrid::resized()
{
    TStyledControl::resized();
    // A larger view lowers the greatest offset. With 2100 of rows scrolled to 1700, growing the
    // view from 400 to 600 pulls the offset back to 1500. If the offsets stay as they were, the
    // setters return early, so the bars and marks are updated separately for the new size.
    setScrollY(m_scrollY);
    setScrollX(m_scrollX);
    updateScrollBars();
    placeStyleMarks();
}

void TStringGrid::updateScrollBars()
{
    // Setting a bar's range or value can fire its change handler. The flag stops that handler from
    // scrolling with half-updated values, and stops this method from entering itself.
    if (m_updatingScrollBars)
        return;
    m_updatingScrollBars = true;
    // A bar shows only while there is something to scroll, and keeps its place meanwhile, so
    // the rows never move when it comes or goes.
    const auto sync = [&](TScrollBar* bar, float total, float view, float value, float step) {
        if (!bar)
            return;
        bar->setHidesWhenIdle(true);
        bar->setMin(0);
        // The half pixel absorbs rounding: a total of 400.3 in a view of 400 sets the maximum to
        // the view size, which leaves nothing to scroll. The range and viewport are set before the
        // value, so that the value is applied to the new range.
        bar->setMax(total > view + 0.5f ? total : view);
        bar->setViewportSize(view);
        bar->setSmallChange(step);
        bar->setValue(value);
    };
    const RectF content = contentRect();
    sync(m_vScrollBar, contentHeight(), content.height(), m_scrollY, m_rowHeight);
    sync(m_hScrollBar, totalColumnsWidth(), content.width(), m_scrollX, 20.0f);
    m_updatingScrollBars = false;
}

void TStringGrid::placeStyleMarks()
{
    const bool hasRow = m_selectedRow >= 0 && m_selectedRow < m_rowCount;
    // Positions count from the top left of the content area. Row 5 with a height of 21 and an
    // offset of 50 lies at 105 - 50 = 55. A row scrolled out of view gets a position outside the
    // area and is left to the content part's clipping.
    const float rowTop = static_cast<float>(m_selectedRow) * m_rowHeight - m_scrollY;
    const float rowsWidth = totalColumnsWidth();
    if (m_selectionPart) {
        m_selectionPart->setVisible(hasRow && rowsWidth > 0);
        if (hasRow)
            m_selectionPart->setBounds(-m_scrollX, rowTop, rowsWidth, m_rowHeight);
    }
    if (m_focusPart) {
        // The focus mark needs both a selected row and a visible focused column. The index is
        // compared with the column count first, since it is 0 even in a grid without columns.
        const bool hasCell = hasRow && m_focusedColumn < columnCount()
                             && m_columns[static_cast<std::size_t>(m_focusedColumn)]->isVisible();
        m_focusPart->setVisible(hasCell);
        if (hasCell) {
            const float left = columnLeft(m_focusedColumn) - m_scrollX;
            m_focusPart->setBounds(left, rowTop, m_columns[static_cast<std::size_t>(m_focusedColumn)]->width(), m_rowHeight);
        }
    }
}

void TStringGrid::paintRowBackgrounds(QPainter& painter, const RectF& area) const
{
    if (m_rowCount == 0)
        return;
    // Shading and row lines end at the last column or at the edge of the area, whichever comes
    // first.
    const float rowsWidth = std::min(totalColumnsWidth() - m_scrollX, area.width());
    const int first = topRow();
    // Includes a row that is only partly in view at the bottom. With an offset of 50, a height of
    // 400 and rows of 21, rows 2 to 21 are painted; the limit to the last row matters when the
    // rows do not fill the area.
    const int last = std::min(m_rowCount - 1, static_cast<int>(std::floor((m_scrollY + area.height()) / m_rowHeight)));
    const QColor alternate = toQColor(m_alternateColor);
    for (int r = first; r <= last; ++r) {
        // The parity is that of the row's own index and not of its place on screen, so a row keeps
        // its shading while it scrolls.
        if (r % 2 == 1) {
            const float y = static_cast<float>(r) * m_rowHeight - m_scrollY;
            painter.fillRect(QRectF(area.left, area.top + y, rowsWidth, m_rowHeight), alternate);
        }
    }
    // Grid lines: one under every row shown and one right of every column.
    painter.save();
    painter.setPen(QPen(toQColor(m_lineColor), 1));
    const float rowsBottom = std::min(area.height(), static_cast<float>(last + 1) * m_rowHeight - m_scrollY);
    for (int r = first; r <= last; ++r) {
        // Half a pixel up centres the one-pixel line on the row's last pixel, inside the row and
        // not on the border with the next.
        const float y = static_cast<float>(r + 1) * m_rowHeight - m_scrollY - 0.5f;
        painter.drawLine(QPointF(area.left, area.top + y), QPointF(area.left + rowsWidth, area.top + y));
    }
    float x = -m_scrollX;
    for (const TStringColumn* c : m_columns) {
        if (!c->isVisible())
            continue;
        x += c->width();
        if (x > 0 && x <= area.width() + 1)
            painter.drawLine(QPointF(area.left + x - 0.5f, area.top), QPointF(area.left + x - 0.5f, area.top + rowsBottom));
    }
    painter.restore();
}

void TStringGrid::paintCellTexts(QPainter& painter, const RectF& area) const
{
    if (m_rowCount == 0 || m_columns.empty())
        return;
    const int first = topRow();
    const int last = std::min(m_rowCount - 1, static_cast<int>(std::floor((m_scrollY + area.height()) / m_rowHeight)));
    painter.save();
    painter.setFont(cellFont());
    const QColor textColor = toQColor(m_textColor);
    float left = -m_scrollX;
    for (int c = 0; c < columnCount(); ++c) {
        const TStringColumn* column = m_columns[static_cast<std::size_t>(c)];
        if (!column->isVisible())
            continue;
        const float w = column->width();
        // Columns wholly outside the area are passed over, but their width is still added to left
        // below, so the ones after them land in the right place.
        if (left + w > 0 && left < area.width()) {
            for (int r = first; r <= last; ++r) {
                const float y = static_cast<float>(r) * m_rowHeight - m_scrollY;
                const QRectF cellRect(area.left + left, area.top + y, w, m_rowHeight);
                const bool editing = m_editing && c == m_editCol && r == m_editRow;
                if (editing) {
                    painter.fillRect(cellRect, toQColor(kEditBackground));
                    painter.setPen(QPen(toQColor(kEditBorder), 1));
                    painter.drawRect(cellRect.adjusted(0.5, 0.5, -0.5, -0.5));
                }
                // While a cell is edited its typed text comes from m_editText; the stored cell
                // keeps its old text until commitEdit(). An empty cell is skipped unless it is
                // being edited, because the caret still has to be drawn.
                const QString text = editing ? m_editText : cell(c, r);
                if (text.isEmpty() && !editing)
                    continue;
                // The cell's clip narrows the one in force, so a clipping parent still holds.
                painter.save();
                painter.setPen(textColor);
                const QRectF textRect = cellRect.adjusted(3, 0, -3, 0);
                painter.setClipRect(cellRect.intersected(area.toQRectF()), Qt::IntersectClip);
                painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
                if (editing) {
                    // A caret after the text shows where typing goes.
                    const qreal caretX = textRect.left() + painter.fontMetrics().horizontalAdvance(text) + 1;
                    painter.drawLine(QPointF(caretX, cellRect.top() + 3), QPointF(caretX, cellRect.bottom() - 3));
                }
                // Restoring after each cell is required, not just tidy: the clips intersect, so
                // without it the second cell would be clipped to its overlap with the first and
                // show nothing.
                painter.restore();
            }
        }
        left += w;
    }
    painter.restore();
}

void TStringGrid::paintHeaderItems(QPainter& painter, const RectF& area) const
{
    painter.save();
    painter.setFont(cellFont());
    float left = -m_scrollX;
    for (const TStringColumn* column : m_columns) {
        if (!column->isVisible())
            continue;
        const float w = column->width();
        if (left + w > 0 && left < area.width() && w > 0) {
            const QRectF item(area.left + left, area.top, w, area.height());
            if (m_headerItemLook) {
                // One look serves all columns: it is moved to this item's place and painted at
                // once, before the next column moves it again. Its bounds on return are those of
                // the last item painted.
                m_headerItemLook->setBounds(static_cast<float>(item.left()), static_cast<float>(item.top()), w,
                                            static_cast<float>(item.height()));
                m_headerItemLook->paintTree(painter);
            } else {
                QLinearGradient gradient(item.topLeft(), item.bottomLeft());
                gradient.setColorAt(0, toQColor(kHeaderTop));
                gradient.setColorAt(1, toQColor(kHeaderBottom));
                painter.setPen(QPen(toQColor(kHeaderBorder), 1));
                painter.setBrush(gradient);
                painter.drawRoundedRect(item.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            }
            painter.save();
            painter.setPen(toQColor(m_headerTextColor));
            // Long header text is cut at its own column's edge, and at the edge of the header area
            // when the column is partly scrolled out.
            painter.setClipRect(item.intersected(area.toQRectF()), Qt::IntersectClip);
            painter.drawText(item.adjusted(5, 2, -5, -2), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             column->header());
            painter.restore();
        }
        left += w;
    }
    painter.restore();
}

void TStringGrid::paint(QPainter& painter)
{
    // With a look, the parts and the layers added in applyStyle() do all the painting, and drawing
    // here as well would paint the grid twice.
    if (styleResource())
        return;
    // Without a look the grid paints a plain one of the same colours.
    painter.fillRect(localRect().toQRectF(), toQColor(kPlainBackground));
    const RectF header = headerRect();
    if (header.height() > 0)
        paintHeaderItems(painter, header);
    const RectF content = contentRect();
    painter.save();
    painter.setClipRect(content.toQRectF(), Qt::IntersectClip);
    paintRowBackgrounds(painter, content);
    // The selection is filled between the row backgrounds and the texts, the same order the layers
    // give in a look, so it covers the shading but not the text.
    if (m_selectedRow >= 0) {
        const float y = content.top + static_cast<float>(m_selectedRow) * m_rowHeight - m_scrollY;
        painter.fillRect(QRectF(content.left - m_scrollX, y, totalColumnsWidth(), m_rowHeight), toQColor(m_selectionColor));
    }
    paintCellTexts(painter, content);
    painter.restore();
}

} // namespace tk
