#include "toolkit/animation/Interpolation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tk {

namespace {

// Each curve is written once as its "in" form (slow start); the "out" and "in-out" forms are
// derived from it, so the three kinds of one curve always agree with each other.
double easeIn(TInterpolationType type, double t)
{
    constexpr double pi = std::numbers::pi;
    switch (type) {
    case TInterpolationType::Linear:
        return t;
    case TInterpolationType::Quadratic:
        return t * t;
    case TInterpolationType::Cubic:
        return t * t * t;
    case TInterpolationType::Quartic:
        return t * t * t * t;
    case TInterpolationType::Quintic:
        return t * t * t * t * t;
    case TInterpolationType::Sinusoidal:
        return 1.0 - std::cos(t * pi / 2.0);
    case TInterpolationType::Exponential:
        return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
    case TInterpolationType::Circular:
        return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
    case TInterpolationType::Elastic: {
        if (t <= 0.0 || t >= 1.0)
            return t <= 0.0 ? 0.0 : 1.0;
        constexpr double period = 0.3;
        constexpr double shift = period / 4.0;
        const double u = t - 1.0;
        return -std::pow(2.0, 10.0 * u) * std::sin((u - shift) * (2.0 * pi) / period);
    }
    case TInterpolationType::Back: {
        constexpr double overshoot = 1.70158;
        return t * t * ((overshoot + 1.0) * t - overshoot);
    }
    case TInterpolationType::Bounce: {
        // Bounce is naturally described as its "out" form: the ball falls and bounces to rest.
        const double u = 1.0 - t;
        double out;
        if (u < 1.0 / 2.75) {
            out = 7.5625 * u * u;
        } else if (u < 2.0 / 2.75) {
            const double v = u - 1.5 / 2.75;
            out = 7.5625 * v * v + 0.75;
        } else if (u < 2.5 / 2.75) {
            const double v = u - 2.25 / 2.75;
            out = 7.5625 * v * v + 0.9375;
        } else {
            const double v = u - 2.625 / 2.75;
            out = 7.5625 * v * v + 0.984375;
        }
        return 1.0 - out;
    }
    }
    return t;
}

} // namespace

double interpolate(TInterpolationType type, TAnimationType kind, double t)
{
    // The ends are exact for every curve, so a finished run lands on its value precisely.
    if (t <= 0.0)
        return 0.0;
    if (t >= 1.0)
        return 1.0;
    if (type == TInterpolationType::Linear)
        return t;
    switch (kind) {
    case TAnimationType::In:
        return easeIn(type, t);
    case TAnimationType::Out:
        return 1.0 - easeIn(type, 1.0 - t);
    case TAnimationType::InOut:
        if (t < 0.5)
            return easeIn(type, 2.0 * t) / 2.0;
        return 1.0 - easeIn(type, 2.0 - 2.0 * t) / 2.0;
    }
    return t;
}

float interpolateFloat(float start, float stop, double t)
{
    return static_cast<float>(double{start} + (double{stop} - double{start}) * t);
}

AlphaColor interpolateColor(AlphaColor start, AlphaColor stop, double t)
{
    const auto channel = [t](std::uint8_t from, std::uint8_t to) {
        const double step = (static_cast<int>(to) - static_cast<int>(from)) * t;
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(from) + static_cast<int>(std::trunc(step)), 0, 255));
    };
    return makeColor(channel(alpha(start), alpha(stop)), channel(red(start), red(stop)),
                     channel(green(start), green(stop)), channel(blue(start), blue(stop)));
}

} // namespace tk
