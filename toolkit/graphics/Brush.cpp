/*
 * Converts the toolkit's brush into a Qt brush laid over a given area, with opacity worked into
 * its colours or picture. The kind selects which of the stored colour, gradient and picture
 * counts; the others stay stored, so switching kinds loses nothing. Gradient positions and picture
 * scaling depend on the area, so a result fits only the area it was made for.
 */
#include "toolkit/graphics/Brush.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

// Multiplies the colour's own alpha by opacity: 0.5 at opacity 0.5 gives 0.25. Values of 1 or more
// change nothing, and negative ones count as 0.
QColor withOpacity(AlphaColor c, float opacity)
{
    QColor q = toQColor(c);
    if (opacity < 1.0f)
        q.setAlphaF(q.alphaF() * std::clamp(opacity, 0.0f, 1.0f));
    return q;
}

QPointF placeIn(const QRectF& area, PointF fraction)
{
    return {area.left() + fraction.x * area.width(), area.top() + fraction.y * area.height()};
}

} // namespace

TBrush::TBrush(TBrushKind kind, AlphaColor color)
    : m_kind(kind)
    , m_color(color)
    , m_gradient{{{claBlack, 0.0f}, {claWhite, 1.0f}}}
{
}

AlphaColor TBrush::color() const
{
    if (m_kind == TBrushKind::Gradient && !m_gradient.points.empty())
        return m_gradient.points.front().color;
    return m_color;
}

// Writes to the same place color() reads from, including the fall back to the solid colour when a
// gradient has no stops.
void TBrush::setColor(AlphaColor color)
{
    if (m_kind == TBrushKind::Gradient && !m_gradient.points.empty())
        m_gradient.points.front().color = color;
    else
        m_color = color;
}

bool TBrush::isVisible() const
{
    switch (m_kind) {
    case TBrushKind::Solid:
        return alpha(m_color) != 0;
    case TBrushKind::Gradient:
        // One stop that is not fully transparent is enough.
        return std::any_of(m_gradient.points.begin(), m_gradient.points.end(),
                           [](const TGradientPoint& p) { return alpha(p.color) != 0; });
    case TBrushKind::Bitmap:
        return !m_bitmap.isNull();
    case TBrushKind::None:
    case TBrushKind::Resource:
    case TBrushKind::Grab:
        break;
    }
    return false;
}

QBrush TBrush::toQBrush(const QRectF& area, float opacity) const
{
    switch (m_kind) {
    case TBrushKind::Solid:
        return QBrush(withOpacity(m_color, opacity));
    case TBrushKind::Gradient: {
        if (m_gradient.points.empty())
            return QBrush(withOpacity(m_color, opacity));
        QGradientStops stops;
        stops.reserve(static_cast<qsizetype>(m_gradient.points.size()));
        for (const TGradientPoint& p : m_gradient.points)
            stops.append({std::clamp(static_cast<qreal>(p.offset), 0.0, 1.0), withOpacity(p.color, opacity)});
        // Qt wants the stops in order of their offsets; a stable sort keeps equal offsets as written.
        std::stable_sort(stops.begin(), stops.end(),
                         [](const QGradientStop& a, const QGradientStop& b) { return a.first < b.first; });
        if (m_gradient.style == TGradientStyle::Radial) {
            const QPointF centre = area.center();
            // The radius is half the longer side, so a 200 x 100 area gets 100; start and stop
            // positions play no part in this style.
            QRadialGradient g(centre, std::max(area.width(), area.height()) / 2.0);
            g.setStops(stops);
            return QBrush(g);
        }
        QLinearGradient g(placeIn(area, m_gradient.startPosition), placeIn(area, m_gradient.stopPosition));
        g.setStops(stops);
        return QBrush(g);
    }
    case TBrushKind::Bitmap: {
        // Also keeps the divisions by the picture's size below from meeting a zero.
        if (m_bitmap.isNull() || area.isEmpty())
            return Qt::NoBrush;
        QImage picture = m_bitmap;
        if (opacity < 1.0f) {
            picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QImage faded(picture.size(), QImage::Format_ARGB32_Premultiplied);
            faded.fill(Qt::transparent);
            QPainter p(&faded);
            p.setOpacity(opacity);
            p.drawImage(0, 0, picture);
            // Painting must end before the image is handed on.
            p.end();
            picture = faded;
        }
        QBrush b(picture);
        QTransform t;
        t.translate(area.left(), area.top());
        // The scale acts on picture points before the translation does: a 50 pixel wide picture
        // over an area 200 wide at x = 10 is scaled by 4, so its right edge lands at 210.
        t.scale(area.width() / m_bitmap.width(), area.height() / m_bitmap.height());
        b.setTransform(t);
        return b;
    }
    case TBrushKind::None:
    case TBrushKind::Resource:
    case TBrushKind::Grab:
        break;
    }
    return Qt::NoBrush;
}

bool TBrush::operator==(const TBrush& other) const
{
    return m_kind == other.m_kind && m_color == other.m_color && m_gradient == other.m_gradient
        && (m_bitmap.cacheKey() == other.m_bitmap.cacheKey() || m_bitmap == other.m_bitmap);
}

} // namespace tk
