/*
 * Tests reading a whole file into memory, the errors raised when it cannot be opened, and the
 * limit a memory budget puts on the read. The fixture writes files into its own temporary folder
 * and builds the expected start of an error message. On Unix, locks held by the test itself stand
 * for other programs, and a table of regular files, pipes and a /proc file drives the budget.
 * Pipes need a second thread that writes while the test reads. The last tests check the budget's
 * arithmetic and the system's memory figure.
 */
#include "toolkit/rtl/Exception.h"
#include "toolkit/rtl/FileReading.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

class FileReadingTest : public ::testing::Test {
protected:
    // The file object closes when this returns, so the contents are flushed before a reader opens
    // the path.
    QString write(const QString& name, const QByteArray& contents)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    // The message the reader must give, with the reason left to the system.
    QString expectedStart(const QString& path) const
    {
        return QStringLiteral("Cannot open file \"%1\". ").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    }

    // When nothing is thrown the placeholder comes back, which makes the caller's comparison fail
    // with a readable text. Exceptions of other kinds pass through.
    static QString messageOf(const QString& path)
    {
        try {
            (void)tk::readFileBytes(path);
        } catch (const tk::EFOpenError& e) {
            return e.message();
        }
        return QStringLiteral("<no EFOpenError>");
    }

    QTemporaryDir m_dir;
};

TEST_F(FileReadingTest, reads_every_byte_including_nul_and_high_bytes)
{
    QByteArray contents;
    // 7 has no factor in common with 256, so each run of 256 bytes holds every byte value once.
    for (int i = 0; i < 70000; ++i)
        contents.append(static_cast<char>(i * 7));
    EXPECT_EQ(tk::readFileBytes(write("all.bin", contents)), contents);
}

// Read in pieces, a file gives the same bytes, with one call between every two pieces and
// none for a file that fits in one.
TEST_F(FileReadingTest, reading_in_pieces_gives_the_same_bytes_and_a_call_between_pieces)
{
    // The expected calls are the pieces needed, less one: two and a half pieces take three reads
    // with two gaps between them.
    const struct {
        const char* name;
        qsizetype size;
        int calls;
    } rows[] = {
        {"empty", 0, 0},
        {"one_byte", 1, 0},
        {"exactly_one_piece", qsizetype(tk::kFileReadPiece), 0},
        {"one_byte_more_than_a_piece", qsizetype(tk::kFileReadPiece) + 1, 1},
        {"two_and_a_half_pieces", qsizetype(tk::kFileReadPiece) * 5 / 2, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray contents(row.size, Qt::Uninitialized);
        for (qsizetype i = 0; i < row.size; ++i)
            contents[i] = static_cast<char>((i * 7919) >> 5);
        const QString path = write(QString::fromUtf8(row.name), contents);
        int calls = 0;
        EXPECT_EQ(tk::readFileBytes(path, tk::MemoryBudget(1.0, qint64(1) << 30), [&] { ++calls; }), contents);
        EXPECT_EQ(calls, row.calls);
    }
}

TEST_F(FileReadingTest, missing_file_names_the_full_path_and_the_reason)
{
    const QString path = m_dir.filePath("missing.gpx");
    const QString message = messageOf(path);
    EXPECT_TRUE(message.startsWith(expectedStart(path))) << message.toStdString();
    // The start alone would also match a message that ends after the path, so the length shows
    // that a reason follows.
    EXPECT_GT(message.size(), expectedStart(path).size()) << "the system's reason is missing";
}

TEST_F(FileReadingTest, relative_name_is_reported_as_its_absolute_path)
{
    const QString relative = QStringLiteral("no-such-folder-here/track.gpx");
    const QString message = messageOf(relative);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot open file \"%1").arg(QDir::toNativeSeparators(QDir::current().absoluteFilePath(relative)))))
        << message.toStdString();
}

// On Unix a plain open for reading succeeds on a folder, so a successful open does not prove that
// there is a file to read.
TEST_F(FileReadingTest, a_folder_is_not_read_as_a_file)
{
    const QString message = messageOf(m_dir.path());
    EXPECT_TRUE(message.startsWith(expectedStart(m_dir.path()))) << message.toStdString();
}

#ifdef Q_OS_UNIX
TEST_F(FileReadingTest, file_held_under_a_write_lock_cannot_be_read_until_it_is_released)
{
    const QString path = write("busy.gpx", "<gpx/>");
    // The lock belongs to this open file description and not to the process, so it also conflicts
    // with the reader's own open in the same process. A classic F_SETLK lock would not. The zeroed
    // start and length cover the whole file, and the zero l_pid is required for this kind of lock.
    const int writer = ::open(QFile::encodeName(path).constData(), O_RDWR);
    ASSERT_GE(writer, 0);
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(writer, F_OFD_SETLK, &lock), 0);

    const QString message = messageOf(path);
    EXPECT_TRUE(message.startsWith(expectedStart(path))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("locked"))) << message.toStdString();

    ::close(writer);
    // Closing the only descriptor of that open file released the lock.
    EXPECT_EQ(tk::readFileBytes(path), QByteArray("<gpx/>"));
}

// Read locks can be shared, so a reader may refuse a file only for a write lock.
TEST_F(FileReadingTest, other_readers_do_not_stop_the_reader)
{
    const QString path = write("shared.gpx", "<gpx/>");
    const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    ASSERT_GE(reader, 0);
    struct flock lock = {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(reader, F_OFD_SETLK, &lock), 0);
    EXPECT_EQ(tk::readFileBytes(path), QByteArray("<gpx/>"));
    ::close(reader);
}
// What a read within a budget over `available` bytes of memory, one byte per file byte, gives.
struct BudgetRow {
    const char* name;
    qint64 available;
    qint64 fileSize;  // a regular file of this many bytes, -1 for a pipe, -2 for /proc/self/pagemap
                      // (a regular file that says it has 0 bytes and reads on for 256 GB)
    qint64 pipeBytes; // what the writer feeds the pipe before it closes, -1 for without end
    const char* message; // the EOutOfMemory message after the path, or nullptr when all is read
};

void PrintTo(const BudgetRow& row, std::ostream* os) { *os << row.name; }

constexpr qint64 kMB = qint64(1) << 20;

// Sizes in the messages are rounded up to whole megabytes: 4097 bytes give 1 MB. A source without
// a known size is refused once one byte past the budget has been read, so a budget of 2 MB reports
// 2 MB + 1 byte as 3 MB.
const BudgetRow kBudgetRows[] = {
    {"file_as_large_as_the_budget_is_read", 4096, 4096, 0, nullptr},
    {"file_one_byte_over_is_refused_before_reading", 4096, 4097, 0, "\" (1 MB)."},
    {"file_over_by_megabytes_gives_its_size_rounded_up", 10 * kMB, 10 * kMB + 1, 0, "\" (11 MB)."},
    {"pipe_that_ends_within_the_budget_is_read_whole", 8 * kMB, -1, 3 * kMB + 5, nullptr},
    {"pipe_that_ends_right_at_the_budget_is_read_whole", 2 * kMB, -1, 2 * kMB, nullptr},
    {"endless_pipe_stops_one_byte_past_the_budget", 2 * kMB, -1, -1, "\" (3 MB)."},
    {"file_of_size_0_that_reads_on_stops_past_the_budget", 2 * kMB, -2, -1, "\" (3 MB)."},
};

// The fixture is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class FileReadingBudget : public FileReadingTest, public ::testing::WithParamInterface<BudgetRow> {};

TEST_P(FileReadingBudget, reads_within_the_budget_or_says_it_has_not_enough_memory)
{
    const BudgetRow& row = GetParam();
    QByteArray expected;
    QString path;
    std::thread writer;
    std::atomic<bool> stop = false;
    if (row.fileSize >= 0) {
        expected = QByteArray(row.fileSize, 'x');
        path = write(QStringLiteral("track.gpx"), expected);
    } else if (row.fileSize == -2) {
        path = QStringLiteral("/proc/self/pagemap");
    } else {
        // A pipe has no size: the reader learns its length only by reading it.
        path = m_dir.filePath(QStringLiteral("pipe.gpx"));
        // This must be checked before the thread starts: a failed ASSERT returns at once, and
        // destroying a thread that is still joinable ends the program.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        expected = QByteArray(row.pipeBytes < 0 ? 0 : row.pipeBytes, 'p');
        ::signal(SIGPIPE, SIG_IGN); // a reader that stops makes the next write fail, not the test
        // Opening a pipe for writing waits until someone opens it for reading, so on the test's
        // own thread it would block before the read could begin.
        writer = std::thread([&] {
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
            if (fd < 0)
                return;
            const QByteArray piece(64 * 1024, 'p');
            qint64 left = row.pipeBytes;
            // A negative count never changes, so that writer goes on until it is stopped or a
            // write fails. Otherwise the count falls by what was really written, as a write may be
            // partial; at 0 the pipe is closed and the reader sees the end. 3 MB + 5 bytes are 48
            // full pieces and one of 5 bytes.
            while (!stop && (left < 0 || left > 0)) {
                const qint64 n = left < 0 ? piece.size() : std::min<qint64>(left, piece.size());
                const ssize_t written = ::write(fd, piece.constData(), static_cast<size_t>(n));
                if (written <= 0)
                    break;
                if (left > 0)
                    left -= written;
            }
            ::close(fd);
        });
    }
    const tk::MemoryBudget budget(1.0, row.available);
    QString message;
    QByteArray read;
    try {
        read = tk::readFileBytes(path, budget);
    } catch (const tk::EOutOfMemory& e) {
        message = e.message();
    }
    // The flag ends the loop between writes. A write blocked on a full pipe cannot see it and ends
    // when the reader's side is closed. Only then can the join return.
    stop = true;
    if (writer.joinable())
        writer.join();
    if (row.message) {
        EXPECT_EQ(message, QStringLiteral("Not enough memory to load file \"") + QDir::toNativeSeparators(path)
                               + QString::fromUtf8(row.message));
        // The exception leaves before the assignment, so no partial contents reach the caller.
        EXPECT_TRUE(read.isEmpty());
    } else {
        EXPECT_EQ(message, QString());
        EXPECT_EQ(read.size(), expected.size());
        EXPECT_EQ(read, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FileReadingBudget, ::testing::ValuesIn(kBudgetRows),
                         [](const ::testing::TestParamInfo<BudgetRow>& info) { return std::string(info.param.name); });

TEST(MemoryBudget, source_without_a_size_is_read_at_most_up_to_the_ceiling)
{
    // The limit is the available memory divided by the bytes needed per file byte: 1 GB at 4 gives
    // 256 MB. A source of unknown size also gets the fixed ceiling, which cuts 64 GB down but
    // leaves 256 MB alone.
    const tk::MemoryBudget plenty(1.0, qint64(64) << 30);
    EXPECT_EQ(plenty.limit(true), qint64(64) << 30);
    EXPECT_EQ(plenty.limit(false), tk::MemoryBudget::kUnsizedCeiling);
    const tk::MemoryBudget fourPerByte(4.0, qint64(1) << 30);
    EXPECT_EQ(fourPerByte.limit(true), qint64(256) << 20);
    EXPECT_EQ(fourPerByte.limit(false), qint64(256) << 20);
}

TEST(MemoryBudget, available_memory_is_within_what_the_system_reports)
{
    const qint64 available = tk::availableMemory();
    EXPECT_GT(available, 0);
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        const QByteArray info = meminfo.readAll();
        const qsizetype at = info.indexOf("MemTotal:");
        ASSERT_GE(at, 0);
        // The label "MemTotal:" has 9 characters, so the number is taken from there to the line's
        // end. The kernel's kB are units of 1024 bytes.
        const qint64 totalKb = info.mid(at + 9, info.indexOf('\n', at) - at - 9).replace("kB", "").trimmed().toLongLong();
        EXPECT_LE(available, totalKb * 1024);
    }
}
#endif

} // namespace
