#include "toolkit/controls/Header.h"

#include "toolkit/controls/HeaderItem.h"
#include "toolkit/core/ClassBuilder.h"

namespace tk {

THeaderItem::THeaderItem(TComponent* owner)
    : TTextControl(owner)
{
    setTextAlign(TTextAlign::Leading);
}

THeader::THeader(TComponent* owner)
    : TStyledControl(owner)
{
    setClipChildren(true);
}

THeader::~THeader()
{
    // The items are owned by the header and go with it; the list only points at them.
    m_items.clear();
}

THeaderItem* THeader::addItem(const QString& text, float width)
{
    auto* item = new THeaderItem(this);
    item->setStored(false);
    item->setText(text);
    item->setSize(width, height());
    item->setParent(this);
    m_items.push_back(item);
    layoutItems();
    return item;
}

void THeader::clearItems()
{
    std::vector<THeaderItem*> items;
    items.swap(m_items);
    for (THeaderItem* item : items)
        delete item;
    repaint();
}

THeaderItem* THeader::item(int index) const
{
    Q_ASSERT_X(index >= 0 && index < itemCount(), "THeader::item", "the caller asked for an item the header does not have");
    return m_items[static_cast<size_t>(index)];
}

void THeader::setItemWidth(int index, float width)
{
    item(index)->setWidth(width);
    layoutItems();
}

void THeader::setOffset(float offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    layoutItems();
}

void THeader::resized()
{
    TStyledControl::resized();
    layoutItems();
}

void THeader::layoutItems()
{
    float x = -m_offset;
    for (THeaderItem* item : m_items) {
        item->setBounds(x, 0, item->width(), height());
        x += item->width();
    }
    repaint();
}

void THeader::registerClass()
{
    ClassBuilder<THeader>("THeader", u"TStyledControl")
        .styled()
        // A header placed in a look may carry a rectangle's outline settings; the strip's own
        // look draws its frame, so they are kept out of the way.
        .ignored("Sides")
        .ignored("Corners")
        .ignored("CornerType")
        .ignored("XRadius")
        .ignored("YRadius");
}

} // namespace tk
