/*
 * Turns the memory the process can still get into a cap on how many bytes of a file may be read.
 * availableMemory() starts from "no limit" and each figure it manages to read can only lower that;
 * the one-argument constructor stores the result, limit() divides it by the reader's cost per
 * byte, and check() throws through raise() when a read goes over. Outside Linux nothing is probed,
 * so such a budget restricts only sources of unknown size.
 */
#include "toolkit/rtl/MemoryBudget.h"

#include "toolkit/rtl/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace tk {

namespace {

// The largest qint64 drops out of std::min, so a figure that cannot be read needs no case of its
// own.
constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();

#ifdef Q_OS_LINUX
// A number of kilobytes from one line of /proc/meminfo ("MemAvailable:   123456 kB").
qint64 memInfoKilobytes(const QByteArray& info, const char* key)
{
    const qsizetype at = info.indexOf(key);
    if (at < 0)
        return -1;
    const qsizetype end = info.indexOf('\n', at);
    bool ok = false;
    const qint64 kb = info.mid(at + qstrlen(key), end < 0 ? -1 : end - at - qstrlen(key))
                          .replace("kB", "")
                          .trimmed()
                          .toLongLong(&ok);
    return ok ? kb : -1;
}

// Sizes of the process from /proc/self/statm: the whole mapping and the data segment, in pages.
bool processPages(qint64& mapped, qint64& data)
{
    QFile file(QStringLiteral("/proc/self/statm"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    if (fields.size() < 6)
        return false;
    bool ok1 = false;
    bool ok2 = false;
    mapped = fields[0].toLongLong(&ok1);
    data = fields[5].toLongLong(&ok2);
    return ok1 && ok2;
}
#endif

#ifdef Q_OS_UNIX
qint64 leftUnder(int resource, qint64 used)
{
    struct rlimit limit = {};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kNoLimit;
    // Usage can already exceed a limit lowered while the process runs; that counts as nothing
    // left.
    return std::max<qint64>(0, static_cast<qint64>(limit.rlim_cur) - used);
}
#endif

} // namespace

qint64 availableMemory()
{
    qint64 available = kNoLimit;
#ifdef Q_OS_LINUX
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        const qint64 kb = memInfoKilobytes(meminfo.readAll(), "MemAvailable:");
        if (kb >= 0)
            available = kb * 1024;
    }
    qint64 mapped = 0;
    qint64 data = 0;
    if (processPages(mapped, data)) {
        // statm counts pages, while the resource limits are in bytes.
        const qint64 page = ::sysconf(_SC_PAGESIZE);
        available = std::min(available, leftUnder(RLIMIT_AS, mapped * page));
        available = std::min(available, leftUnder(RLIMIT_DATA, data * page));
    }
#endif
    return available;
}

MemoryBudget::MemoryBudget(double bytesPerFileByte)
    : MemoryBudget(bytesPerFileByte, availableMemory())
{
}

// A ratio below 1 is raised to 1, so the limit never exceeds the memory itself and the division is
// never by zero.
MemoryBudget::MemoryBudget(double bytesPerFileByte, qint64 available)
    : m_bytesPerFileByte(std::max(1.0, bytesPerFileByte))
    , m_available(available)
{
}

qint64 MemoryBudget::limit(bool sized) const
{
    // Dividing the sentinel at ratio 1 would round it to 2^63, which does not fit a qint64. With 8
    // GiB available and ratio 4, a sized read may hold 2 GiB, an unsized one 1 GiB.
    const qint64 byMemory = m_available == kNoLimit ? kNoLimit : static_cast<qint64>(m_available / m_bytesPerFileByte);
    return sized ? byMemory : std::min(byMemory, kUnsizedCeiling);
}

void MemoryBudget::check(const QString& fileName, qint64 bytes, bool sized) const
{
    if (bytes > limit(sized))
        raise(fileName, bytes);
}

void MemoryBudget::raise(const QString& fileName, qint64 bytes)
{
    const qint64 megabytes = (bytes + (qint64(1) << 20) - 1) >> 20;
    throw EOutOfMemory(QStringLiteral("Not enough memory to load file \"%1\" (%2 MB).")
                           .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()))
                           .arg(megabytes));
}

} // namespace tk
