/*
 * Keeps the track part of the slider filled with a hue picture of its own size. Taking a look and
 * resizing both end in fillTrack(), which rebuilds only when the rounded size differs.
 */
#include "toolkit/controls/HueTrackBar.h"

#include "toolkit/graphics/HslColor.h"
#include "toolkit/shapes/Shape.h"

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

// The saturation and lightness the track line is coloured with, together with the slider's hue.
constexpr float kSaturation = 0.9f;
constexpr float kLightness = 0.5f;

} // namespace

THueTrackBar::THueTrackBar(TComponent* owner)
    : TTrackBar(owner)
{
}

QImage THueTrackBar::buildHuePicture(int width, int height)
{
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32);
    const int w = image.width();
    for (int j = 0; j < w; ++j) {
        // Dividing by w keeps the hue below 1: four columns get 0, 0.25, 0.5 and 0.75.
        const AlphaColor c = hslToColor(static_cast<float>(j) / static_cast<float>(w), kSaturation, kLightness);
        for (int y = 0; y < image.height(); ++y)
            image.setPixel(j, y, c);
    }
    return image;
}

void THueTrackBar::applyStyle()
{
    TTrackBar::applyStyle();
    m_track = stylePart<TShape>(u"htrack");
    // The new look's track has not been given the picture yet; a kept one of equal size would make
    // fillTrack() return before setting the brush.
    m_picture = QImage();
    fillTrack();
}

void THueTrackBar::freeStyle()
{
    // Cleared first, so no later fillTrack() reaches a part of the freed look.
    m_track = nullptr;
    TTrackBar::freeStyle();
}

void THueTrackBar::resized()
{
    TTrackBar::resized();
    fillTrack();
}

void THueTrackBar::fillTrack()
{
    if (!m_track)
        return;
    const int w = std::max(1, static_cast<int>(std::lround(m_track->width())));
    const int h = std::max(1, static_cast<int>(std::lround(m_track->height())));
    if (!m_picture.isNull() && m_picture.width() == w && m_picture.height() == h)
        return;
    m_picture = buildHuePicture(w, h);
    ++m_builds;
    TBrush brush(TBrushKind::Bitmap);
    brush.setBitmap(m_picture);
    m_track->setFill(brush);
}

} // namespace tk
