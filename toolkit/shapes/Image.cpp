/*
 * Shows a bitmap placed by one of four wrap modes. Loading decodes the picture data and passes it
 * to setBitmap(), and paint() draws it into the rectangle that pictureRect() computes from the
 * current size, except when tiling, which fills the local rectangle instead. Nothing is scaled in
 * advance, so a new size or mode needs no recalculation step.
 */
#include "toolkit/shapes/Image.h"

#include "toolkit/core/ClassBuilder.h"
#include "toolkit/core/ObjectNode.h"
#include "toolkit/graphics/PictureReading.h"

#include <QPainter>

#include <algorithm>

namespace tk {

TImage::TImage(TComponent* owner)
    : TControl(owner)
{
}

void TImage::setBitmap(const QImage& bitmap)
{
    // Images are not compared, so even setting the same bitmap again asks for a repaint.
    m_bitmap = bitmap;
    repaint();
}

void TImage::setWrapMode(TImageWrapMode mode)
{
    if (mode == m_wrapMode)
        return;
    m_wrapMode = mode;
    repaint();
}

RectF TImage::pictureRect() const
{
    const float w = static_cast<float>(m_bitmap.width());
    const float h = static_cast<float>(m_bitmap.height());
    switch (m_wrapMode) {
    case TImageWrapMode::Original:
    case TImageWrapMode::Tile:
        return {0, 0, w, h};
    case TImageWrapMode::Stretch:
        return localRect();
    case TImageWrapMode::Fit: {
        // An empty bitmap would make the scale below divide by zero.
        if (w <= 0 || h <= 0)
            return {};
        // The smaller ratio lets both sides fit, and it may enlarge as well as shrink: a 50 by 20
        // picture in a 100 by 100 control gets scale 2, becomes 100 by 40 and sits at top 30.
        const float scale = std::min(width() / w, height() / h);
        const float dw = w * scale;
        const float dh = h * scale;
        const float left = (width() - dw) / 2.0f;
        const float top = (height() - dh) / 2.0f;
        return {left, top, left + dw, top + dh};
    }
    }
    return {};
}

void TImage::paint(QPainter& painter)
{
    if (m_bitmap.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (m_wrapMode == TImageWrapMode::Tile) {
        painter.drawTiledPixmap(localRect().toQRectF(), QPixmap::fromImage(m_bitmap));
    } else {
        painter.drawImage(pictureRect().toQRectF(), m_bitmap);
    }
    painter.restore();
}

void TImage::registerClass()
{
    ClassBuilder<TImage>("TImage", u"TControl")
        .custom("Bitmap.PNG",
                [](TImage& image, const ObjectValue& v, const LoadContext&) {
                    if (v.kind != ObjectValue::Kind::Bytes)
                        value::fail(v, QStringLiteral("expected picture data but found"));
                    const QImage picture = readPicture(v.bytes, QByteArrayLiteral("png"));
                    // Throwing before setBitmap() leaves the bitmap already shown in place when
                    // decoding fails.
                    if (picture.isNull())
                        throw EReadError(QStringLiteral("line %1: the picture data cannot be read").arg(v.line));
                    image.setBitmap(picture);
                })
        .enumProp<TImageWrapMode>("WrapMode", &TImage::wrapMode, &TImage::setWrapMode,
                                  {{"iwOriginal", TImageWrapMode::Original},
                                   {"iwFit", TImageWrapMode::Fit},
                                   {"iwStretch", TImageWrapMode::Stretch},
                                   {"iwTile", TImageWrapMode::Tile}});
}

} // namespace tk
