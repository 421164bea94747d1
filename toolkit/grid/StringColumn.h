#pragma once

#include "toolkit/core/Component.h"

#include <QString>

namespace tk {

class TStringGrid;

// One column of a string grid: its header text, width and visibility. The grid keeps the
// columns in order and deletes the ones it still holds when it goes; a column deleted by its
// owner first leaves the grid by itself.
class TStringColumn : public TComponent {
public:
    explicit TStringColumn(TComponent* owner = nullptr);
    ~TStringColumn() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TStringColumn"); }
    static void registerClass();

    [[nodiscard]] QString header() const { return m_header; }
    void setHeader(const QString& header);
    [[nodiscard]] float width() const { return m_width; }
    void setWidth(float width);
    [[nodiscard]] bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    // Accepted from definitions; the grid's rows decide the cell height.
    [[nodiscard]] float height() const { return m_height; }
    void setHeight(float height) { m_height = height; }
    [[nodiscard]] bool hitTest() const { return m_hitTest; }
    void setHitTest(bool hitTest) { m_hitTest = hitTest; }

    [[nodiscard]] TStringGrid* grid() const { return m_grid; }
    // Called by the grid when it takes the column in or lets it go.
    void setGrid(TStringGrid* grid) { m_grid = grid; }

private:
    void changed();

    QString m_header;
    float m_width = 64.0f;
    float m_height = 0.0f;
    bool m_visible = true;
    bool m_hitTest = true;
    TStringGrid* m_grid = nullptr;
};

} // namespace tk
