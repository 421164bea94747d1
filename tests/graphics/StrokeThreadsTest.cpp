// A long figure's stroke is shared out among threads: every part runs once, the call returns
// only when all have ended, and a part that fails does not leave the others running.
#include "toolkit/graphics/StrokeThreads.h"

#include "toolkit/graphics/CoverageMask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tk::test {
namespace {

TEST(StrokeThreads, every_part_runs_once_and_all_have_ended_when_the_call_returns)
{
    // Eight parts come before three, so a call with fewer parts also follows one with more.
    for (const int parts : {1, 2, 5, 8, 3}) {
        // Parts may run on different threads at once, hence the atomics. Each part has its own
        // counter, starting at zero: a skipped part would read 0 and a repeated one 2.
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(parts));
        runStrokeParts(parts, [&](int part) {
            // The later parts take longer, so that returning early would show.
            std::this_thread::sleep_for(std::chrono::milliseconds(2 * part));
            ++runs[static_cast<std::size_t>(part)];
        });
        for (int part = 0; part < parts; ++part)
            EXPECT_EQ(runs[static_cast<std::size_t>(part)].load(), 1) << "part " << part << " of " << parts;
    }
}

TEST(StrokeThreads, a_failing_part_reaches_the_caller_after_the_others_have_ended)
{
    // The failure is tried both in the first part and in one between others.
    for (const int failing : {0, 2}) {
        std::atomic<int> ended{0};
        EXPECT_THROW(runStrokeParts(4,
                                    [&](int part) {
                                        if (part == failing)
                                            throw std::runtime_error("no memory");
                                        // The failing part throws at once while the other three
                                        // still sleep, so an exception passed on too early would
                                        // leave the count below 3.
                                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                        ++ended;
                                    }),
                     std::runtime_error);
        EXPECT_EQ(ended.load(), 3) << "part " << failing << " failing";
    }
    // And the threads take the next stroke as before.
    std::atomic<int> runs{0};
    runStrokeParts(4, [&](int) { ++runs; });
    EXPECT_EQ(runs.load(), 4);
}

TEST(StrokeThreads, only_long_figures_are_shared_out)
{
    // These settings outlive the test, so they are saved here and put back before the last check,
    // which relies on them.
    const StrokeThreading before = strokeThreading();
    // Figures from 1000 pieces up are shared among 6 parts; the limit itself counts as long, so
    // 999 gives 1 and 1000 gives 6.
    setStrokeThreading({1000, 6});
    EXPECT_EQ(strokePartsFor(999), 1);
    EXPECT_EQ(strokePartsFor(1000), 6);
    EXPECT_EQ(strokePartsFor(1'000'000), 6);
    // Zero parts leaves the number to the machine, so only its range can be checked.
    setStrokeThreading({1000, 0});
    const int byCores = strokePartsFor(1'000'000);
    EXPECT_GE(byCores, 1);
    EXPECT_LE(byCores, 8);
    setStrokeThreading(before);
    EXPECT_EQ(strokePartsFor(2'000), 1) << "a track of some thousand points stays on one thread";
}

TEST(StrokeThreads, the_masks_of_the_other_parts_stay_within_their_memory)
{
    const StrokeThreading before = strokeThreading();
    setStrokeThreading({1000, 0});
    // Without a mask size the memory limit plays no role, which makes this the upper bound for the
    // counts below.
    const int byCores = strokePartsFor(1'000'000);
    for (const QSize surface : {QSize(898, 781), QSize(2560, 1440), QSize(8000, 8000)}) {
        SCOPED_TRACE(testing::Message() << surface.width() << " x " << surface.height());
        const std::size_t maskBytes = CoverageMask::bytesFor(surface);
        const int parts = strokePartsFor(1'000'000, maskBytes);
        EXPECT_GE(parts, 1);
        EXPECT_LE(parts, byCores);
        // One part's mask is not counted against the limit. With a single part the product is 0,
        // so this holds even for a mask larger than the whole limit.
        EXPECT_LE(std::size_t(parts - 1) * maskBytes, kStrokePartsMemory);
    }
    // With at most 8 parts, the others need no more than 7 masks of 1 MiB.
    EXPECT_EQ(strokePartsFor(1'000'000, std::size_t(1) << 20), byCores) << "small masks take every core";
    EXPECT_EQ(strokePartsFor(1'000'000, kStrokePartsMemory + 1), 1);
    setStrokeThreading({1000, 6});
    EXPECT_EQ(strokePartsFor(1'000'000, kStrokePartsMemory + 1), 6) << "parts asked for are not cut";
    setStrokeThreading(before);
}

} // namespace
} // namespace tk::test
