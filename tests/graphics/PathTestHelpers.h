#pragma once

// Short spellings for expected path points in the tables of the path tests.
#include "toolkit/graphics/PathData.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <vector>

namespace tk {

inline void PrintTo(const PathPoint& p, std::ostream* os)
{
    static constexpr const char* kNames[] = {"M", "L", "C", "Z"};
    *os << kNames[static_cast<int>(p.kind) & 3] << '(' << p.x << ", " << p.y << ')';
}

namespace test {

constexpr PathPoint M(float x, float y) { return {PathPointKind::MoveTo, x, y}; }
constexpr PathPoint L(float x, float y) { return {PathPointKind::LineTo, x, y}; }
constexpr PathPoint C(float x, float y) { return {PathPointKind::CurveTo, x, y}; }
constexpr PathPoint Z(float x, float y) { return {PathPointKind::Close, x, y}; }

// Kinds must match exactly; coordinates within a few float steps, because curve points are
// computed (quadratics raised to cubics) rather than read.
inline ::testing::AssertionResult samePoints(const std::vector<PathPoint>& actual,
                                             const std::vector<PathPoint>& expected)
{
    auto describe = [](const std::vector<PathPoint>& points) {
        std::ostringstream os;
        for (const PathPoint& p : points) {
            PrintTo(p, &os);
            os << ' ';
        }
        return os.str();
    };
    bool same = actual.size() == expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i) {
        same = actual[i].kind == expected[i].kind
            && ::testing::internal::FloatingPoint<float>(actual[i].x).AlmostEquals(
                ::testing::internal::FloatingPoint<float>(expected[i].x))
            && ::testing::internal::FloatingPoint<float>(actual[i].y).AlmostEquals(
                ::testing::internal::FloatingPoint<float>(expected[i].y));
    }
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got [" << describe(actual) << "] expected [" << describe(expected) << "]";
}

} // namespace test
} // namespace tk
