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
#endif

} // namespace
} // namespace tk
