#include "toolkit/rtl/LargePageMemory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tk {

namespace {

#if defined(__linux__)
std::size_t mappedLength(std::size_t bytes)
{
    return roundUpTo(bytes, kLargePageBytes);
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
    const std::uintptr_t aligned = roundUpTo(address, kLargePageBytes);
    if (aligned > address)
        munmap(raw, aligned - address);
    const std::uintptr_t end = address + length + kLargePageBytes;
    if (end > aligned + length)
        munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    void* start = reinterpret_cast<void*>(aligned);
    madvise(start, length, MADV_HUGEPAGE);
    return start;
}

// Gives `advice` for the whole pages of `page` bytes inside [p, p + bytes).
void adviseWholePages(const void* p, std::size_t bytes, std::uintptr_t page, int advice)
{
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t first = roundUpTo(start, page);
    const std::uintptr_t last = roundDownTo(start + bytes, page);
    if (p && last > first)
        madvise(reinterpret_cast<void*>(first), last - first, advice);
}
#endif

} // namespace

std::size_t systemPageBytes()
{
#if defined(__linux__)
    static const auto size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
#else
    return 4096;
#endif
}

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
    // Heap memory that is no mapping of its own refuses the advice (or takes it for pages that
    // stay small): either way its contents are untouched.
    adviseWholePages(p, bytes, kLargePageBytes, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

void prefaultForWriting(const void* p, std::size_t bytes) noexcept
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Whole small pages only. An older system refuses the advice.
    adviseWholePages(p, bytes, systemPageBytes(), MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)bytes;
#endif
}

void FaultAhead::faultNextPiece(const void* data, std::size_t size, std::size_t capacity) noexcept
{
    if (data != m_data) {
        m_data = data;
        m_faultedIn = size;
    }
    if (capacity < kFromBytes || size >= capacity) {
        // Nothing to fault ahead until it grows.
        m_faultedIn = std::max(m_faultedIn, capacity);
        return;
    }
    const std::size_t to = std::min(capacity, std::max(size, m_faultedIn) + kPieceBytes);
    if (to > m_faultedIn)
        prefaultForWriting(static_cast<const std::byte*>(data) + m_faultedIn, to - m_faultedIn);
    m_faultedIn = to;
}

} // namespace tk
