#pragma once

#include <cstddef>
#include <functional>

namespace tk {

// How a long figure's stroke is shared out among threads: its runs of pieces are worked out at
// once, each in a mask of its own, and the masks added up at the end. Short figures stay on the
// painting thread, where starting threads would cost more than it saves.
struct StrokeThreading {
    std::size_t fromSegments = 32768; // figures of fewer segments are stroked on one thread
    int parts = 0;                    // how many runs; 0: one per core the program may use, at most 8
};

[[nodiscard]] StrokeThreading strokeThreading();
// For tests: to have the small figures of a test stroked in parts as the long ones are.
void setStrokeThreading(StrokeThreading threading);

// How many runs the stroke of a figure of that many segments is worked out in.
[[nodiscard]] int strokePartsFor(std::size_t segments);

// Runs part(0) to part(parts - 1) at once, part 0 on the calling thread and the others on
// threads kept for strokes, and returns when all have ended. The parts share nothing but what
// they only read and what the caller gives each of its own. What a part leaves in its thread's
// memory stays there until the next stroke's parts.
void runStrokeParts(int parts, const std::function<void(int)>& part);

} // namespace tk
