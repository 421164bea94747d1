#pragma once

#include "toolkit/controls/StyledControl.h"

#include <vector>

namespace tk {

class THeaderItem;

// A strip of captions side by side, each as wide as it is told (a grid's column titles). The
// items lie left to right from the strip's left edge, shifted by the horizontal offset so they
// scroll with the columns below them.
class THeader : public TStyledControl {
public:
    explicit THeader(TComponent* owner = nullptr);
    ~THeader() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("THeader"); }
    static void registerClass();

    // Adds an item at the end; the header owns it.
    THeaderItem* addItem(const QString& text, float width);
    // Removes and destroys every item.
    void clearItems();
    [[nodiscard]] int itemCount() const { return static_cast<int>(m_items.size()); }
    [[nodiscard]] THeaderItem* item(int index) const;
    // Sets an item's width and moves the items after it.
    void setItemWidth(int index, float width);
    // How far the items are shifted to the left (the scrolled distance of the columns).
    [[nodiscard]] float offset() const { return m_offset; }
    void setOffset(float offset);

protected:
    void resized() override;

private:
    void layoutItems();

    std::vector<THeaderItem*> m_items;
    float m_offset = 0.0f;
};

} // namespace tk
