#pragma once

#include "toolkit/visual/Control.h"

#include <QImage>

namespace tk {

// How an image places its picture: at its own size in the top-left corner (iwOriginal),
// scaled evenly to fit and centred (iwFit), stretched over the rectangle (iwStretch), or
// repeated from the top-left corner (iwTile).
enum class TImageWrapMode { Original, Fit, Stretch, Tile };

// A control showing a picture.
class TImage : public TControl {
public:
    explicit TImage(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TImage"); }
    static void registerClass();

    [[nodiscard]] const QImage& bitmap() const { return m_bitmap; }
    void setBitmap(const QImage& bitmap);
    [[nodiscard]] TImageWrapMode wrapMode() const { return m_wrapMode; }
    void setWrapMode(TImageWrapMode mode);

    // Where the picture is drawn in local coordinates (for every mode but tiling).
    [[nodiscard]] RectF pictureRect() const;

protected:
    void paint(QPainter& painter) override;

private:
    QImage m_bitmap;
    TImageWrapMode m_wrapMode = TImageWrapMode::Fit;
};

} // namespace tk
