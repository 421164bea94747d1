#pragma once

#include <QString>
#include <QtGlobal>

namespace tk {

// The memory the process can still get, in bytes: the smallest of the system's available
// memory (MemAvailable: free memory and caches the kernel can drop), the address-space limit
// less what the process maps now, and the data-segment limit less what it uses now. A limit
// that is not set does not count; when nothing can be read, the answer is "no limit".
[[nodiscard]] qint64 availableMemory();

// How much of a file a reader may take in, given what the process can get: a reader that holds
// `bytesPerFileByte` bytes of memory for every byte it reads (the bytes, their decoded text and
// what it builds from them) may read availableMemory() / bytesPerFileByte bytes, and a source
// that gives no size (a pipe, a device, a file of /proc) at most kUnsizedCeiling of them: such
// a source may never end.
class MemoryBudget {
public:
    static constexpr qint64 kUnsizedCeiling = qint64(1) << 30;

    explicit MemoryBudget(double bytesPerFileByte);
    // A budget over a given amount of memory instead of what the process can get now.
    MemoryBudget(double bytesPerFileByte, qint64 available);

    // The most bytes a read may hold; measured once, when the budget is made, so that what the
    // read itself takes does not count against it.
    [[nodiscard]] qint64 limit(bool sized) const;

    // Raises EOutOfMemory for the file when `bytes` of it are more than the limit:
    //   Not enough memory to load file "<full name>" (<bytes in MB, rounded up> MB).
    void check(const QString& fileName, qint64 bytes, bool sized) const;

    // The same message, for a read that ran out of memory anyway.
    [[noreturn]] static void raise(const QString& fileName, qint64 bytes);

private:
    double m_bytesPerFileByte;
    qint64 m_available;
};

} // namespace tk
