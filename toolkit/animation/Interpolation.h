#pragma once

#include "toolkit/graphics/AlphaColor.h"

namespace tk {

// How an animation's time fraction is shaped before it is applied to the values.
enum class TInterpolationType {
    Linear,
    Quadratic,
    Cubic,
    Quartic,
    Quintic,
    Sinusoidal,
    Exponential,
    Circular,
    Elastic,
    Back,
    Bounce,
};

// Which end of the run the shaping acts on: the start (In), the end (Out) or both (InOut).
enum class TAnimationType {
    In,
    Out,
    InOut,
};

// Maps a time fraction in [0, 1] to the fraction of the way from the start value to the stop
// value. Every kind gives 0 at 0 and 1 at 1; linear gives the time fraction itself, exactly.
// Elastic and Back overshoot the range between the ends, as easing curves of those names do.
[[nodiscard]] double interpolate(TInterpolationType type, TAnimationType kind, double t);

// start + (stop - start) x t, as a 32-bit float.
[[nodiscard]] float interpolateFloat(float start, float stop, double t);
// Moves each channel (alpha, red, green, blue) on its own from start to stop; the fraction of
// each channel's step is cut off (toward zero), so a channel never passes its stop value.
[[nodiscard]] AlphaColor interpolateColor(AlphaColor start, AlphaColor stop, double t);

} // namespace tk
