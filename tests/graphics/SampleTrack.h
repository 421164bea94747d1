/*
 * Builds a fixed open path, one move followed by lines, and returns it by value, so each caller
 * has its own copy and cannot disturb another test. The function is inline, which lets several
 * test sources include it without clashing definitions. Tests use it as realistic input for
 * writing, reading back and fitting.
 */
#pragma once

// The sample track that the window shows before the first load: 56 points of a short walk,
// longitude in x and latitude in y, as 32-bit floats.
#include "toolkit/graphics/PathData.h"

#include <vector>

namespace tk::test {

inline PathData sampleTrack()
{
    using K = PathPointKind;
    // The order is part of what tests rely on: the fitting test expects the extremes of x at
    // indexes 16 and 42 and those of y at 1 and 55, and the text test spells out the first two
    // points. Adding, removing or moving a point means updating those expectations, and a new
    // extreme also changes the expected scale factors. Near 41.4 neighbouring floats lie about
    // 0.0000038 apart, so a change in the sixth decimal of x may be rounded away.
    std::vector<PathPoint> points = {
        {K::MoveTo, 41.37751f, 0.982506f},
        {K::LineTo, 41.37754f, 0.982493f},
        {K::LineTo, 41.37753f, 0.982512f},
        {K::LineTo, 41.377506f, 0.982563f},
        {K::LineTo, 41.377464f, 0.982618f},
        {K::LineTo, 41.377476f, 0.982536f},
        {K::LineTo, 41.377438f, 0.982528f},
        {K::LineTo, 41.37742f, 0.982545f},
        {K::LineTo, 41.37746f, 0.982527f},
        {K::LineTo, 41.37747f, 0.982535f},
        {K::LineTo, 41.377487f, 0.982519f},
        {K::LineTo, 41.377525f, 0.982528f},
        {K::LineTo, 41.37753f, 0.982538f},
        {K::LineTo, 41.37753f, 0.982528f},
        {K::LineTo, 41.37752f, 0.982548f},
        {K::LineTo, 41.377495f, 0.982597f},
        {K::LineTo, 41.377365f, 0.982758f},
        {K::LineTo, 41.37746f, 0.982957f},
        {K::LineTo, 41.377743f, 0.983165f},
        {K::LineTo, 41.37767f, 0.983213f},
        {K::LineTo, 41.377678f, 0.983332f},
        {K::LineTo, 41.377777f, 0.983355f},
        {K::LineTo, 41.378155f, 0.983577f},
        {K::LineTo, 41.378387f, 0.983886f},
        {K::LineTo, 41.378494f, 0.984748f},
        {K::LineTo, 41.378544f, 0.985428f},
        {K::LineTo, 41.37847f, 0.985935f},
        {K::LineTo, 41.378548f, 0.986522f},
        {K::LineTo, 41.378647f, 0.98687f},
        {K::LineTo, 41.378643f, 0.98741f},
        {K::LineTo, 41.37835f, 0.988173f},
        {K::LineTo, 41.3783f, 0.988779f},
        {K::LineTo, 41.37835f, 0.989797f},
        {K::LineTo, 41.378323f, 0.990624f},
        {K::LineTo, 41.378494f, 0.991387f},
        {K::LineTo, 41.378742f, 0.992451f},
        {K::LineTo, 41.3788f, 0.992639f},
        {K::LineTo, 41.378834f, 0.99294f},
        {K::LineTo, 41.378754f, 0.993337f},
        {K::LineTo, 41.37888f, 0.993663f},
        {K::LineTo, 41.37921f, 0.994275f},
        {K::LineTo, 41.37936f, 0.994427f},
        {K::LineTo, 41.379524f, 0.994824f},
        {K::LineTo, 41.37951f, 0.994859f},
        {K::LineTo, 41.379097f, 0.995089f},
        {K::LineTo, 41.378803f, 0.995372f},
        {K::LineTo, 41.37869f, 0.995449f},
        {K::LineTo, 41.378506f, 0.995644f},
        {K::LineTo, 41.37834f, 0.995988f},
        {K::LineTo, 41.37837f, 0.996318f},
        {K::LineTo, 41.37827f, 0.996695f},
        {K::LineTo, 41.378128f, 0.997288f},
        {K::LineTo, 41.377983f, 0.997572f},
        {K::LineTo, 41.377926f, 0.997749f},
        {K::LineTo, 41.377907f, 0.99807f},
        {K::LineTo, 41.378014f, 0.998396f},
    };
    return PathData(std::move(points));
}

} // namespace tk::test
