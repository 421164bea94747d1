#include "toolkit/rtl/LargePageMemory.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tk {

namespace {

#if defined(__linux__)
// n rounded up, and down, to a whole number of large pages.
constexpr std::uintptr_t roundUp(std::uintptr_t n)
{
    return (n + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
}
constexpr std::uintptr_t roundDown(std::uintptr_t n)
{
    return n / kLargePageBytes * kLargePageBytes;
}

std::size_t mappedLength(std::size_t bytes)
{
    return roundUp(bytes);
}

// A fresh mapping that starts on a large page, advised to be backed by large pages.
void* mapLargePages(std::size_t bytes)
{
    const std::size_t length = mappedLength(bytes);
    // Mapped one large page longer, so that a start on a large page lies inside; the rest is
    // given back.
    void* raw = mmap(nullptr, length + kLargePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = roundUp(address);
    if (aligned > address)
        munmap(raw, aligned - address);
    const std::uintptr_t end = address + length + kLargePageBytes;
    if (end > aligned + length)
        munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    void* start = reinterpret_cast<void*>(aligned);
    madvise(start, length, MADV_HUGEPAGE);
    return start;
}
#endif

} // namespace

void* allocateLarge(std::size_t bytes)
{
#if defined(__linux__)
    if (wantsLargePages(bytes)) {
        void* p = mapLargePages(bytes);
        if (!p)
            throw std::bad_alloc();
        return p;
    }
#endif
    return ::operator new(bytes);
}

void freeLarge(void* p, std::size_t bytes) noexcept
{
    if (!p)
        return;
#if defined(__linux__)
    if (wantsLargePages(bytes)) {
        munmap(p, mappedLength(bytes));
        return;
    }
#endif
    ::operator delete(p);
}

void adviseLargePages(void* p, std::size_t bytes) noexcept
{
#if defined(__linux__)
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t first = roundUp(start);
    const std::uintptr_t last = roundDown(start + bytes);
    // Heap memory that is no mapping of its own refuses the advice (or takes it for pages that
    // stay small): either way its contents are untouched.
    if (p && last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

void prefaultForWriting(void* p, std::size_t bytes) noexcept
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t kPage = 4096;
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    // Whole small pages only: the advice takes page-aligned ranges. An older system refuses it.
    const std::uintptr_t first = (start + kPage - 1) / kPage * kPage;
    const std::uintptr_t last = (start + bytes) / kPage * kPage;
    if (p && last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)bytes;
#endif
}

} // namespace tk
