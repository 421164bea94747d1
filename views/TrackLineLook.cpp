// The track line's look: its colour from the hue slider and its width from the spin box.
#include "app/MainWindow.h"

#include "toolkit/controls/HueTrackBar.h"
#include "toolkit/edits/SpinBox.h"
#include "toolkit/graphics/HslColor.h"
#include "toolkit/shapes/Path.h"

namespace {
// The line takes every hue at one saturation and lightness, the same the slider's strip shows.
constexpr float kLineSaturation = 0.9f;
constexpr float kLineLightness = 0.5f;
} // namespace

void TForm4::tbColorChange(tk::TComponent*)
{
    tk::TBrush stroke = Path1->stroke();
    stroke.setColor(tk::hslToColor(tbColor->value(), kLineSaturation, kLineLightness));
    Path1->setStroke(stroke);
}

void TForm4::SpinBox1Change(tk::TComponent*)
{
    Path1->setStrokeThickness(static_cast<float>(SpinBox1->value()));
}
