#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>

namespace tk {

// Memory for buffers of many pixels (a window's worth: the 3D view's frame, a layer's surface,
// the window's kept pictures, a stroke's coverage), in mappings of their own that the system is
// asked to back with large pages. The first touch of a fresh buffer then costs one fault per
// 2 MB instead of one per 4 kB, a large part of a window's first frame. Smaller buffers, and
// systems without such mappings, get the ordinary heap.

// Memory of at least `bytes` (fresh and zero-filled when it is a mapping of its own); throws
// std::bad_alloc when there is none. Given back with the same size.
[[nodiscard]] void* allocateLarge(std::size_t bytes);
void freeLarge(void* p, std::size_t bytes) noexcept;

// An image whose pixels are in such memory when it is large; they start undefined, as with
// QImage(size, format).
[[nodiscard]] QImage makeLargeImage(QSize size, QImage::Format format);

// A vector's allocator that puts its large arrays in such memory.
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
