#include "toolkit/graphics/LargePages.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tk {

namespace {

#if defined(__linux__)
constexpr std::size_t kLargePage = std::size_t(2) << 20;

std::size_t mappedLength(std::size_t bytes)
{
    return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}

bool mapped(std::size_t bytes)
{
    return bytes >= kLargePage;
}

// A fresh mapping that starts on a large page, advised to be backed by large pages.
void* mapLargePages(std::size_t bytes)
{
    const std::size_t length = mappedLength(bytes);
    // Mapped one large page longer, so that a start on a large page lies inside; the rest is
    // given back.
    void* raw = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (address + kLargePage - 1) / kLargePage * kLargePage;
    if (aligned > address)
        munmap(raw, aligned - address);
    const std::uintptr_t end = address + length + kLargePage;
    if (end > aligned + length)
        munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    void* start = reinterpret_cast<void*>(aligned);
    madvise(start, length, MADV_HUGEPAGE);
    return start;
}

struct ImageMapping {
    void* start;
    std::size_t bytes;
};

void freeImageMapping(void* info)
{
    auto* mapping = static_cast<ImageMapping*>(info);
    freeLarge(mapping->start, mapping->bytes);
    delete mapping;
}
#endif

} // namespace

void* allocateLarge(std::size_t bytes)
{
#if defined(__linux__)
    if (mapped(bytes)) {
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
    if (mapped(bytes)) {
        munmap(p, mappedLength(bytes));
        return;
    }
#endif
    ::operator delete(p);
}

QImage makeLargeImage(QSize size, QImage::Format format)
{
#if defined(__linux__)
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (size.isEmpty() || depth <= 0)
        return QImage(size, format);
    // Lines padded to 32 bits, as Qt lays them out.
    const qsizetype bytesPerLine = (qsizetype(size.width()) * depth + 31) / 32 * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    if (!mapped(bytes))
        return QImage(size, format);
    void* pixels = mapLargePages(bytes);
    if (!pixels)
        return QImage(size, format);
    auto* info = new ImageMapping{pixels, bytes};
    QImage image(static_cast<uchar*>(pixels), size.width(), size.height(), bytesPerLine, format, freeImageMapping,
                 info);
    if (image.isNull())
        freeImageMapping(info);
    return image;
#else
    return QImage(size, format);
#endif
}

} // namespace tk
