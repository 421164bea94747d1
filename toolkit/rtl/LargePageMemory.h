#pragma once

#include <cstddef>
#include <cstdint>

namespace tk {

// Memory for arrays of many megabytes (a window's pixels, a track file's bytes), which the
// system is asked to back with large pages. The first touch of fresh memory then costs one fault
// per 2 MB instead of one per 4 kB. Smaller arrays, and systems without such pages, get the
// ordinary heap and ordinary pages.

inline constexpr std::size_t kLargePageBytes = std::size_t(2) << 20;

// The size of the system's own (small) pages.
[[nodiscard]] std::size_t systemPageBytes();

// An address or size rounded down, or up, to a whole number of `unit` bytes (a page size).
[[nodiscard]] constexpr std::uintptr_t roundDownTo(std::uintptr_t n, std::uintptr_t unit)
{
    return n / unit * unit;
}
[[nodiscard]] constexpr std::uintptr_t roundUpTo(std::uintptr_t n, std::uintptr_t unit)
{
    return roundDownTo(n + unit - 1, unit);
}

// Whether arrays of `bytes` are worth memory of their own (at least one large page).
[[nodiscard]] constexpr bool wantsLargePages(std::size_t bytes)
{
    return bytes >= kLargePageBytes;
}

// Memory of at least `bytes`, in a mapping of its own that starts on a large page (fresh and
// zero-filled) when the size wants large pages; throws std::bad_alloc when there is none. Given
// back with the same size.
[[nodiscard]] void* allocateLarge(std::size_t bytes);
void freeLarge(void* p, std::size_t bytes) noexcept;

// Asks for the whole large pages inside [p, p + bytes) of memory already held (from the heap,
// say) to be backed by large pages as they are first touched. The contents stay as they are;
// memory that is no mapping of its own, or too small to hold a large page, is left alone.
void adviseLargePages(void* p, std::size_t bytes) noexcept;

// Makes the pages of [p, p + bytes) of memory already held ready for writing in one go, as a
// first write to each would, instead of one fault per small page as they are first written
// (for an array that grows into fresh memory by many megabytes). The contents stay as they
// are; where the system cannot, the pages are left to be faulted in as before.
void prefaultForWriting(const void* p, std::size_t bytes) noexcept;

// Keeps the fresh room of an array that grows by many megabytes faulted in a piece ahead of
// what it holds, so that its pages come in a piece at a time instead of one fault per small
// page as each is first written. Told of the array after it grew; an array that moved is taken
// to hold its bytes and nothing past them. Arrays of less than 8 MB are left alone.
class FaultAhead {
public:
    // What is held ahead: a load keeps three such arrays, so that is 1.5 MB at most.
    static constexpr std::size_t kPieceBytes = std::size_t(512) << 10;
    static constexpr std::size_t kFromBytes = std::size_t(8) << 20;

    // The array at `data` now holds `size` of its `capacity` bytes.
    void grown(const void* data, std::size_t size, std::size_t capacity) noexcept
    {
        if (data != m_data || size > m_faultedIn) [[unlikely]]
            faultNextPiece(data, size, capacity);
    }
    // The array was given back: whatever comes next is fresh memory.
    void reset() noexcept
    {
        m_data = nullptr;
        m_faultedIn = 0;
    }

private:
    void faultNextPiece(const void* data, std::size_t size, std::size_t capacity) noexcept;

    const void* m_data = nullptr;
    std::size_t m_faultedIn = 0;
};

// A vector's allocator that puts its large arrays in memory of their own.
template <class T>
struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n) { return static_cast<T*>(allocateLarge(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { freeLarge(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const LargePageAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace tk
