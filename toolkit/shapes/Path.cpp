#include "toolkit/shapes/Path.h"

#include "toolkit/core/ClassBuilder.h"
#include "toolkit/graphics/PathFit.h"
#include "toolkit/graphics/PathPainter.h"
#include "toolkit/rtl/SystemCodePage.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tk {

namespace {

// The points as a Qt path, for filling: every figure is closed by the fill itself.
QPainterPath toPainterPath(const PathData& data)
{
    QPainterPath path;
    const auto& pts = data.points();
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const PathPoint& p = pts[i];
        switch (p.kind) {
        case PathPointKind::MoveTo:
            path.moveTo(p.x, p.y);
            break;
        case PathPointKind::LineTo:
            path.lineTo(p.x, p.y);
            break;
        case PathPointKind::CurveTo: {
            const PathPoint& c2 = i + 1 < pts.size() ? pts[i + 1] : p;
            const PathPoint& end = i + 2 < pts.size() ? pts[i + 2] : c2;
            path.cubicTo(p.x, p.y, c2.x, c2.y, end.x, end.y);
            i += 2;
            break;
        }
        case PathPointKind::Close:
            path.closeSubpath();
            break;
        }
    }
    return path;
}

// Scales the points evenly so that the larger extent fits, and centres them in the target.
PathData fitKeepingProportions(const PathData& data, float width, float height, float inset)
{
    if (data.isEmpty())
        return {};
    const RectF box = data.bounds();
    const float bw = box.width() == 0.0f ? 0.001f : box.width();
    const float bh = box.height() == 0.0f ? 0.001f : box.height();
    const float targetW = width - inset;
    const float targetH = height - inset;
    const float scale = std::min(targetW / bw, targetH / bh);
    const float dx = (targetW - box.width() * scale) / 2.0f;
    const float dy = (targetH - box.height() * scale) / 2.0f;
    std::vector<PathPoint> out;
    out.reserve(data.count());
    for (const PathPoint& p : data.points())
        out.push_back({p.kind, (p.x - box.left) * scale + dx, (p.y - box.top) * scale + dy});
    return PathData(std::move(out));
}

} // namespace

TPath::TPath(TComponent* owner)
    : TShape(owner)
{
}

void TPath::setData(PathData data)
{
    m_data = std::move(data);
    // While a definition is applied the size may still change; loaded() fits once at the end.
    if (isLoading())
        return;
    refit();
    repaint();
}

void TPath::setDataText(std::string_view text8bit, const std::function<void()>& betweenPieces)
{
    setDataText(text8bit, std::nullopt, betweenPieces);
}

void TPath::setDataText(std::string_view text8bit, std::optional<PathData> textData, const std::function<void()>& betweenPieces)
{
    PathData data = textData ? std::move(*textData) : PathData::fromText(text8bit, betweenPieces);
    if (!betweenPieces || isLoading() || m_wrapMode != TPathWrapMode::Stretch) {
        setData(std::move(data));
        return;
    }
    // The points of a long text are fitted in pieces too, the old points kept until they are.
    // Should the size or the stroke change meanwhile, they are fitted again at once.
    const float w = width();
    const float h = height();
    const float inset = strokeInset();
    PathData fitted = fitPathToSize(data, w, h, inset, betweenPieces);
    m_data = std::move(data);
    if (w == width() && h == height() && inset == strokeInset() && m_wrapMode == TPathWrapMode::Stretch) {
        ++m_fitCount;
        m_fitted = std::move(fitted);
    } else {
        refit();
    }
    repaint();
}

void TPath::setWrapMode(TPathWrapMode mode)
{
    if (mode == m_wrapMode)
        return;
    m_wrapMode = mode;
    if (isLoading())
        return;
    refit();
    repaint();
}

float TPath::strokeInset() const
{
    return stroke().kind() != TBrushKind::None ? strokeThickness() : 0.0f;
}

void TPath::refit()
{
    ++m_fitCount;
    const float inset = strokeInset();
    switch (m_wrapMode) {
    case TPathWrapMode::Stretch:
        m_fitted = fitPathToSize(m_data, width(), height(), inset);
        break;
    case TPathWrapMode::Original:
        m_fitted = m_data;
        break;
    case TPathWrapMode::Fit:
        m_fitted = fitKeepingProportions(m_data, width(), height(), inset);
        break;
    }
}

void TPath::resized()
{
    if (!isLoading())
        refit();
}

void TPath::loaded()
{
    TShape::loaded();
    refit();
}

float TPath::paintOverflow() const
{
    // Square ends reach half the width past the end points and miters up to five widths past
    // the corner, so that much around the rectangle is repainted with the shape.
    if (stroke().kind() == TBrushKind::None)
        return TShape::paintOverflow();
    return std::max(TShape::paintOverflow(), strokeThickness() * 10.0f / 2.0f);
}

void TPath::paint(QPainter& painter)
{
    if (m_fitted.isEmpty())
        return;
    if (fill().isVisible()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillPath(toPainterPath(m_fitted), fill().toQBrush(localRect().toQRectF(), 1.0f));
        painter.restore();
    }
    if (stroke().kind() != TBrushKind::None)
        strokePath(painter, m_fitted, QPointF(0, 0), stroke().color(), strokeThickness(), 1.0f);
}

void TPath::registerClass()
{
    ClassBuilder<TPath>("TPath", u"TShape")
        .custom("Data.Data",
                [](TPath& p, const ObjectValue& v, const LoadContext&) {
                    // Path text is read as 8-bit text in the system code page, as a load hands it over.
                    const QByteArray bytes = toSystemCodePage(value::toString(v));
                    p.setDataText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
                })
        .enumProp<TPathWrapMode>("WrapMode", &TPath::wrapMode, &TPath::setWrapMode,
                                 {{"pwStretch", TPathWrapMode::Stretch},
                                  {"pwOriginal", TPathWrapMode::Original},
                                  {"pwFit", TPathWrapMode::Fit}});
}

} // namespace tk
