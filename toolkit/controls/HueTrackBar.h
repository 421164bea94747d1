#pragma once

#include "toolkit/controls/TrackBar.h"

#include <QImage>

namespace tk {

class TShape;

// A slider for a hue (Min 0 to Max 1 as a rule): its horizontal track part is filled with a
// picture of the part's own size in which pixel column j of w has the colour
// hslToColor(j / w, 0.9, 0.5), the colour a line takes at that place of the slider. The picture
// is built once and again only when the track's size changes.
class THueTrackBar : public TTrackBar {
public:
    explicit THueTrackBar(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("THueTrackBar"); }

    // The picture the track is filled with now; null before the look is taken or without a
    // track shape.
    [[nodiscard]] const QImage& huePicture() const { return m_picture; }
    // How many times the picture was built, so callers can see that paints reuse it.
    [[nodiscard]] int pictureBuilds() const { return m_builds; }

    // The hue picture for a size, built from scratch.
    [[nodiscard]] static QImage buildHuePicture(int width, int height);

protected:
    void applyStyle() override;
    void freeStyle() override;
    void resized() override;

private:
    void fillTrack();

    TShape* m_track = nullptr;
    QImage m_picture;
    int m_builds = 0;
};

} // namespace tk
