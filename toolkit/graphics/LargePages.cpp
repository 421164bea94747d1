/*
 * Places an image's pixels in a separately allocated block when the byte count qualifies, and
 * otherwise returns an ordinary QImage. The block belongs to the image data, and Qt runs the
 * cleanup when the last image sharing it goes.
 */
#include "toolkit/graphics/LargePages.h"

#include <new>

namespace tk {

namespace {

// Qt passes the cleanup a single pointer, while freeLarge needs both start and size.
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

} // namespace

QImage makeLargeImage(QSize size, QImage::Format format)
{
#if defined(__linux__)
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (size.isEmpty() || depth <= 0)
        return QImage(size, format);
    // Lines padded to 32 bits, as Qt lays them out.
    const qsizetype bytesPerLine = (qsizetype(size.width()) * depth + 31) / 32 * 4;
    // Counts padded lines: 3 pixels of 24 bits are 72 bits, so 12 bytes each.
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    if (!wantsLargePages(bytes))
        return QImage(size, format);
    void* pixels = nullptr;
    try {
        pixels = allocateLarge(bytes);
    } catch (const std::bad_alloc&) {
        return QImage(size, format);
    }
    auto* info = new ImageMapping{pixels, bytes};
    QImage image(static_cast<uchar*>(pixels), size.width(), size.height(), bytesPerLine, format, freeImageMapping,
                 info);
    // A null image has not taken over the block, so Qt will not run the cleanup.
    if (image.isNull())
        freeImageMapping(info);
    return image;
#else
    return QImage(size, format);
#endif
}

} // namespace tk
