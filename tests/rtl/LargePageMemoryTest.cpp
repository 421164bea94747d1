// Arrays of many megabytes in memory of their own, and heap memory advised to take large pages:
// they read and write as ordinary memory, whatever pages they are on.
#include "toolkit/rtl/LargePageMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tk {
namespace {

TEST(LargePageMemory, vectors_grow_cleared_and_keep_their_values)
{
    // Across the size where the arrays move to mappings of their own, and back.
    std::vector<std::int64_t, LargePageAllocator<std::int64_t>> values;
    for (const std::size_t size : {std::size_t(1000), std::size_t(3) << 20, std::size_t(5) << 20, std::size_t(10)}) {
        SCOPED_TRACE(size);
        const std::size_t kept = std::min(values.size(), size);
        values.resize(size, 0);
        for (std::size_t i = 0; i < kept; i += 4097)
            EXPECT_EQ(values[i], static_cast<std::int64_t>(i) * 3);
        for (std::size_t i = kept; i < size; i += 4097)
            EXPECT_EQ(values[i], 0);
        for (std::size_t i = 0; i < size; i += 4097)
            values[i] = static_cast<std::int64_t>(i) * 3;
        values.shrink_to_fit();
    }
}

#if defined(__linux__)
TEST(LargePageMemory, a_large_array_starts_on_a_large_page)
{
    void* large = allocateLarge(3 * kLargePageBytes + 5);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large) % kLargePageBytes, 0U);
    // Fresh memory of its own: it reads as zeros throughout.
    const auto* bytes = static_cast<const unsigned char*>(large);
    for (std::size_t i = 0; i < 3 * kLargePageBytes + 5; i += 4096)
        ASSERT_EQ(bytes[i], 0) << i;
    freeLarge(large, 3 * kLargePageBytes + 5);
}
#endif

#if defined(__linux__)
// The flags of the mapping that holds `address`, as /proc/self/smaps lists them.
std::string mappingFlags(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> start >> dash >> end && dash == '-' && line.find(':') > line.find(' '))
            inside = start <= at && at < end;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return {};
}

TEST(LargePageMemory, advised_heap_memory_keeps_its_bytes_and_takes_large_pages)
{
    // A system built without large pages refuses the advice for any memory.
    void* probe = mmap(nullptr, kLargePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(probe, MAP_FAILED);
    const bool supported = madvise(probe, kLargePageBytes, MADV_HUGEPAGE) == 0;
    munmap(probe, kLargePageBytes);
    if (!supported)
        GTEST_SKIP() << "no large pages on this system";

    struct Row {
        const char* name;
        std::size_t offset;
        std::size_t bytes;
    };
    const Row rows[] = {
        {"a whole array of many large pages", 0, 9 * kLargePageBytes + 123},
        {"an unaligned piece of it", 4097, 5 * kLargePageBytes + 1},
        {"less than a large page", 100, kLargePageBytes - 200},
        {"nothing", 7, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::uint8_t> bytes(10 * kLargePageBytes);
        for (std::size_t i = 0; i < bytes.size(); i += 1021)
            bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
        adviseLargePages(bytes.data() + row.offset, row.bytes);
        for (std::size_t i = 0; i < bytes.size(); i += 1021)
            ASSERT_EQ(bytes[i], static_cast<std::uint8_t>(i * 7 + 1)) << i;
        std::fill(bytes.begin(), bytes.end(), std::uint8_t(5));
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), std::uint8_t(5)), static_cast<std::ptrdiff_t>(bytes.size()));
        // The large page in the middle of the piece takes the advice when the piece holds one.
        const std::uint8_t* middle = bytes.data() + row.offset + row.bytes / 2;
        const bool holdsLargePage = row.bytes >= 2 * kLargePageBytes;
        if (holdsLargePage) {
            EXPECT_NE(mappingFlags(middle).find(" hg"), std::string::npos) << mappingFlags(middle);
        }
    }
}

// An array growing into fresh memory has the next piece past what it holds in memory, and no
// more; its bytes stay as they were; a small array, and room already in, are left alone.
TEST(FaultAhead, keeps_the_next_piece_of_room_in_memory_and_no_more)
{
    constexpr std::size_t kPage = 4096;
    constexpr std::size_t kMiB = std::size_t(1) << 20;
    constexpr std::size_t kRegion = 24 * kMiB;
    // Fresh memory on small pages, so that what is in memory shows page by page.
    const auto fresh = [] {
        void* p = mmap(nullptr, kRegion, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        EXPECT_NE(p, MAP_FAILED);
        madvise(p, kRegion, MADV_NOHUGEPAGE);
        return static_cast<unsigned char*>(p);
    };
    const auto inMemory = [](const unsigned char* base, std::size_t offset) {
        unsigned char page = 0;
        EXPECT_EQ(mincore(const_cast<unsigned char*>(base) + offset / kPage * kPage, kPage, &page), 0);
        return (page & 1) != 0;
    };
    unsigned char* first = fresh();
    unsigned char* second = fresh();
#if defined(MADV_POPULATE_WRITE)
    const bool systemFaultsAhead = madvise(second + kRegion - kPage, kPage, MADV_POPULATE_WRITE) == 0;
#else
    const bool systemFaultsAhead = false;
#endif
    if (!systemFaultsAhead) {
        munmap(first, kRegion);
        munmap(second, kRegion);
        GTEST_SKIP() << "this system faults pages in only as they are touched";
    }
    first[10] = 42;

    struct Step {
        const char* name;
        unsigned char* data;
        std::size_t size;
        std::size_t capacity;
        std::vector<std::size_t> in;  // offsets whose pages are in memory afterwards
        std::vector<std::size_t> out; // and not
    };
    constexpr std::size_t kPiece = FaultAhead::kPieceBytes;
    const Step steps[] = {
        {"small_array_left_alone", second, 100, 4 * kMiB, {}, {kPage, kMiB}},
        {"large_array_takes_the_next_piece", first, 100, 16 * kMiB, {kPage, kPiece - kPage}, {kPiece + kPage, 3 * kMiB}},
        {"growing_within_the_piece_takes_nothing_more", first, kPiece / 2, 16 * kMiB, {}, {kPiece + kPage, 3 * kMiB}},
        {"growing_past_it_takes_the_next", first, kPiece + kPage, 16 * kMiB, {kPiece + 2 * kPage, 2 * kPiece}, {2 * kPiece + 2 * kPage, 3 * kMiB}},
        {"never_past_the_capacity", first, 16 * kMiB - kPiece / 2, 16 * kMiB, {15 * kMiB, 16 * kMiB - kPage}, {16 * kMiB + kPage}},
        {"a_moved_array_from_its_size", second, 8 * kMiB, 16 * kMiB, {8 * kMiB + kPage, 8 * kMiB + kPiece - kPage}, {kMiB, 8 * kMiB + kPiece + kPage}},
    };
    FaultAhead ahead;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ahead.grown(step.data, step.size, step.capacity);
        for (const std::size_t offset : step.in)
            EXPECT_TRUE(inMemory(step.data, offset)) << offset;
        for (const std::size_t offset : step.out)
            EXPECT_FALSE(inMemory(step.data, offset)) << offset;
    }
    EXPECT_EQ(first[10], 42);
    EXPECT_EQ(first[kMiB], 0);
    munmap(first, kRegion);
    munmap(second, kRegion);
}
#endif

} // namespace
} // namespace tk
