// How the string grid paints: the selected row in the look's selection colour, the cell texts
// in the text cell look's foreground colour, the header texts, and only the rows in view. The
// grid stands on a plain window with a small style sheet of its own, so the colours checked
// are the sheet's and not those of a built-in look.
#include "tools/harness/FixtureText.h"
#include "toolkit/app/Form.h"
#include "toolkit/app/Registration.h"
#include "toolkit/grid/StringColumn.h"
#include "toolkit/grid/StringGrid.h"
#include "toolkit/visual/Layout.h"
#include "toolkit/styles/StyleBook.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <climits>
#include <set>

namespace {

constexpr QRgb kBackground = 0xFF102030;
constexpr QRgb kSelection = 0xFFC03030;
constexpr QRgb kLines = 0xFF000080;
constexpr QRgb kCellText = 0xFFFFFF00;
constexpr QRgb kHeaderText = 0xFF00FFFF;
constexpr QRgb kHeaderItem = 0xFF604020;

QString hex(QRgb colour)
{
    return QString::number(colour, 16).toUpper().rightJustified(8, u'0');
}

// A grid look with a header, a content area, a selection and a focus mark; no scroll bars and
// no row shading, so every pixel probed has one known source.
QString testSheet()
{
    // The sheet lives in GridRenderTest.style beside this file, its colours as %1 to %6.
    return tk::test::fixtureText(QStringLiteral(TESTS_DIR "/grid/GridRenderTest.style"))
        .arg(hex(kBackground), hex(kSelection), hex(kLines), hex(kCellText), hex(kHeaderText))
        .arg(hex(kHeaderItem));
}

// Records what is painted instead of putting pixels anywhere: the texts drawn, in order.
class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) { }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { }
    void drawPath(const QPainterPath&) override { }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { }
    void drawRects(const QRectF*, int) override { }
    void drawRects(const QRect*, int) override { }
    void drawLines(const QLineF*, int) override { }
    void drawLines(const QLine*, int) override { }
    void drawEllipse(const QRectF&) override { }
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts.append(item.text()); }
    [[nodiscard]] Type type() const override { return QPaintEngine::User; }

    QStringList texts;
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(int width, int height) : m_width(width), m_height(height) { }
    ~RecordingDevice() override = default;
    [[nodiscard]] QPaintEngine* paintEngine() const override { return &m_engine; }
    [[nodiscard]] const QStringList& texts() const { return m_engine.texts; }

protected:
    [[nodiscard]] int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        case PdmWidthMM: return m_width * 254 / 960;
        case PdmHeightMM: return m_height * 254 / 960;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    int m_width;
    int m_height;
    mutable RecordingEngine m_engine;
};

class GridRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        tk::registerToolkitClasses();
        auto* book = new tk::TStyleBook(&form);
        book->setStyleText(testSheet());
        form.setStyleBook(book);
        form.setClientSize(400, 300);
        grid = new tk::TStringGrid(&form);
        grid->setParent(&form);
        grid->setBounds(10, 10, 360, 260);
        for (const char* header : {"Alpha", "Beta", "Gamma"}) {
            auto* column = new tk::TStringColumn();
            column->setHeader(QString::fromUtf8(header));
            column->setWidth(100);
            grid->addColumn(column);
        }
        grid->needStyle();
        ASSERT_NE(grid->styleResource(), nullptr) << "the test sheet's gridstyle was not taken";
    }

    // A cell's rectangle in the window's client coordinates.
    [[nodiscard]] QRectF cellRect(int col, int row) const
    {
        const tk::RectF content = grid->contentRect();
        const tk::PointF tl = grid->localToAbsolute(
            {content.left + 100.0f * static_cast<float>(col) - grid->scrollX(),
             content.top + grid->rowHeight() * static_cast<float>(row) - grid->scrollY()});
        return {tl.x, tl.y, 100.0, grid->rowHeight()};
    }
    [[nodiscard]] QRgb centreOf(const QImage& image, const QRectF& r) const
    {
        return image.pixel(r.center().toPoint());
    }
    // Pixels of a rectangle that satisfy a test.
    template <class Test>
    [[nodiscard]] static int countPixels(const QImage& image, const QRectF& r, Test test)
    {
        int n = 0;
        const QRect area = r.toAlignedRect().intersected(image.rect());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                n += test(QColor(image.pixel(x, y))) ? 1 : 0;
        }
        return n;
    }
    // The rows whose cell texts the grid draws now.
    [[nodiscard]] std::set<int> paintedRows()
    {
        RecordingDevice device(form.clientWidth(), form.clientHeight());
        QPainter painter(&device);
        form.paintClient(painter, QRect(0, 0, form.clientWidth(), form.clientHeight()));
        painter.end();
        std::set<int> rows;
        for (const QString& text : device.texts()) {
            if (text.startsWith(u'r'))
                rows.insert(text.mid(1).toInt());
        }
        return rows;
    }

    tk::TForm form;
    tk::TStringGrid* grid = nullptr;
};

// Cell text in the sheet's yellow over any of the grid's backgrounds: much red and green, little blue.
bool isCellText(const QColor& c)
{
    return c.red() > 150 && c.green() > 150 && c.blue() < 80;
}
// Header text in the sheet's cyan over the header's grey.
bool isHeaderText(const QColor& c)
{
    return c.red() < 100 && c.green() > 150 && c.blue() > 150;
}

} // namespace

TEST_F(GridRender, the_selected_row_is_painted_in_the_selection_colour)
{
    grid->setRowCount(6);
    grid->setSelectedRow(2);
    QImage image = form.renderClient();
    // Column 2 holds no text, so its centre shows only the row's mark or the background.
    EXPECT_EQ(centreOf(image, cellRect(2, 2)), kSelection);
    EXPECT_EQ(centreOf(image, cellRect(0, 2)), kSelection);
    EXPECT_EQ(centreOf(image, cellRect(2, 1)), kBackground);
    EXPECT_EQ(centreOf(image, cellRect(2, 3)), kBackground);

    grid->setSelectedRow(4);
    image = form.renderClient();
    EXPECT_EQ(centreOf(image, cellRect(2, 2)), kBackground);
    EXPECT_EQ(centreOf(image, cellRect(2, 4)), kSelection);
}

TEST_F(GridRender, the_selection_follows_its_row_when_scrolled)
{
    grid->setRowCount(100);
    grid->setSelectedRow(30);
    grid->setScrollY(25 * grid->rowHeight());
    const QImage image = form.renderClient();
    EXPECT_EQ(centreOf(image, cellRect(2, 30)), kSelection);
    EXPECT_EQ(centreOf(image, cellRect(2, 29)), kBackground);
    // The mark stays inside the content area: the header above it keeps its own look.
    grid->setScrollY(31 * grid->rowHeight());
    const QImage scrolledOut = form.renderClient();
    const tk::RectF header = grid->headerRect();
    const tk::PointF headerMiddle = grid->localToAbsolute({250, (header.top + header.bottom) / 2});
    EXPECT_NE(scrolledOut.pixel(QPoint(int(headerMiddle.x), int(headerMiddle.y))), kSelection);
}

TEST_F(GridRender, cell_texts_are_drawn_in_the_foreground_colour)
{
    grid->setRowCount(4);
    grid->setCell(0, 1, QStringLiteral("HHHH"));
    grid->setCell(1, 2, QStringLiteral("HHHH"));
    grid->setSelectedRow(2);
    const QImage image = form.renderClient();
    EXPECT_GT(countPixels(image, cellRect(0, 1), isCellText), 10);
    // Over the selection mark too.
    EXPECT_GT(countPixels(image, cellRect(1, 2), isCellText), 10);
    // Empty cells draw no text.
    EXPECT_EQ(countPixels(image, cellRect(1, 1), isCellText), 0);
    EXPECT_EQ(countPixels(image, cellRect(0, 3), isCellText), 0);
    // The cell text is not drawn in the header's colour.
    EXPECT_EQ(countPixels(image, cellRect(0, 1), isHeaderText), 0);
}

TEST_F(GridRender, texts_stay_inside_a_clipping_parent)
{
    // The grid's right part lies outside a parent that clips its children.
    auto* frame = new tk::TLayout(&form);
    frame->setParent(&form);
    frame->setBounds(10, 10, 150, 260);
    frame->setClipChildren(true);
    grid->setParent(frame);
    grid->setBounds(0, 0, 360, 260);
    grid->setRowCount(3);
    for (int col = 0; col < 3; ++col)
        grid->setCell(col, 1, QStringLiteral("HHHH"));
    const QImage image = form.renderClient();
    EXPECT_GT(countPixels(image, cellRect(0, 1), isCellText), 10);
    const QRectF outside(160, 10, 240, 260);
    EXPECT_EQ(countPixels(image, outside, isCellText), 0);
    EXPECT_EQ(countPixels(image, outside, isHeaderText), 0);
    EXPECT_EQ(countPixels(image, outside, [](const QColor& c) { return c.rgba() == kHeaderItem; }), 0);
}

TEST_F(GridRender, header_texts_are_drawn_over_their_columns)
{
    const QImage image = form.renderClient();
    const tk::RectF header = grid->headerRect();
    ASSERT_GT(header.height(), 0);
    for (int col = 0; col < 3; ++col) {
        const tk::PointF tl = grid->localToAbsolute({header.left + 100.0f * static_cast<float>(col), header.top});
        const QRectF item(tl.x, tl.y, 100, header.height());
        EXPECT_GT(countPixels(image, item, isHeaderText), 10) << "column " << col;
    }
    // Each item is painted by the header item look: its background where no text stands.
    for (int col = 0; col < 3; ++col) {
        const tk::PointF p = grid->localToAbsolute({header.left + 100.0f * static_cast<float>(col) + 90, (header.top + header.bottom) / 2});
        EXPECT_EQ(image.pixel(QPoint(int(p.x), int(p.y))), kHeaderItem) << "column " << col;
    }
    // Right of the last column there is no header item.
    const tk::PointF after = grid->localToAbsolute({header.left + 305, header.top});
    EXPECT_EQ(countPixels(image, QRectF(after.x, after.y, 40, header.height()), isHeaderText), 0);
    EXPECT_EQ(countPixels(image, QRectF(after.x, after.y, 40, header.height()), [](const QColor& c) { return c.rgba() == kHeaderItem; }), 0);

    RecordingDevice device(form.clientWidth(), form.clientHeight());
    QPainter painter(&device);
    form.paintClient(painter, QRect(0, 0, form.clientWidth(), form.clientHeight()));
    painter.end();
    EXPECT_EQ(device.texts(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}));
}

TEST_F(GridRender, of_100000_rows_only_those_in_view_are_painted)
{
    constexpr int kRows = 100000;
    grid->setRowCount(kRows);
    for (int r = 0; r < kRows; ++r)
        grid->setCell(0, r, QStringLiteral("r%1").arg(r));

    const float rowHeight = grid->rowHeight();
    const float viewHeight = grid->contentRect().height();
    // The top, the middle, and past the end (which stops at the last row).
    for (const float target : {0.0f, 50000 * rowHeight, 1e9f}) {
        SCOPED_TRACE(target);
        grid->setScrollY(target);
        EXPECT_EQ(grid->scrollY(), std::min(target, kRows * rowHeight - viewHeight));
        const int firstRow = static_cast<int>(grid->scrollY() / rowHeight);
        ASSERT_EQ(grid->topRow(), firstRow);
        const std::set<int> painted = paintedRows();
        ASSERT_FALSE(painted.empty());
        // Every row that shows a part of itself is painted, and none besides.
        const int lastInView = std::min(kRows - 1, static_cast<int>(std::ceil((grid->scrollY() + viewHeight) / rowHeight)) - 1);
        EXPECT_EQ(*painted.begin(), firstRow);
        EXPECT_GE(*painted.rbegin(), lastInView);
        EXPECT_LE(*painted.rbegin(), lastInView + 1);
        EXPECT_EQ(static_cast<int>(painted.size()), *painted.rbegin() - firstRow + 1);
        if (target > kRows * rowHeight) {
            EXPECT_EQ(*painted.rbegin(), kRows - 1);
        }
    }
}
