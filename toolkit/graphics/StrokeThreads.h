#pragma once

#include <cstddef>
#include <functional>

namespace tk {

// What each thread takes of a long figure's stroke: a run of its pieces, or every piece but only
// within a band of the area's rows. Runs are the rule. Bands give the same pixels and beat runs
// for a figure that covers its area over and over on 2, 3, 4 or 6 threads, but took four to
// five times as long as runs on 5, 7 and 8, for a cause not found yet; they are only taken
// when asked for.
enum class StrokeSplit { Runs, Bands };

// How a long figure's stroke is shared out among threads: its parts are worked out at once, each
// in a mask of its own, and the masks added up at the end. Short figures stay on the painting
// thread, where starting threads would cost more than it saves.
struct StrokeThreading {
    std::size_t fromSegments = 32768; // figures of fewer segments are stroked on one thread
    int parts = 0; // how many parts; 0: one per core the program may use, at most 8, as memory allows
    StrokeSplit split = StrokeSplit::Runs;
};

[[nodiscard]] StrokeThreading strokeThreading();
// For tests: to have the small figures of a test stroked in parts as the long ones are.
void setStrokeThreading(StrokeThreading threading);

// What the masks of a stroke's other runs may take together: each run beyond the first fills a
// mask of its own, which its thread keeps for the next stroke.
inline constexpr std::size_t kStrokePartsMemory = std::size_t(48) << 20;

// How many runs the stroke of a figure of that many segments is worked out in, each run's mask
// taking maskBytes: one per core, no more than kStrokePartsMemory holds beyond the first.
[[nodiscard]] int strokePartsFor(std::size_t segments, std::size_t maskBytes = 0);

// Runs part(0) to part(parts - 1) at once, part 0 on the calling thread and the others on
// threads kept for strokes, and returns when all have ended. The parts share nothing but what
// they only read and what the caller gives each of its own. What a part leaves in its thread's
// memory stays there until the next stroke's parts.
void runStrokeParts(int parts, const std::function<void(int)>& part);

} // namespace tk
