// Hostile files through the real load command: each row names a file, how it is made and what
// the load must leave (label, points, records, path text, messages). No row may crash or hang,
// and no load may write or change the file it reads.
#include "ProgramFixture.h"

#include "toolkit/controls/Button.h"
#include "toolkit/controls/Label.h"
#include "toolkit/data/ClientDataSet.h"
#include "tools/harness/WindowDriver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>

namespace {

constexpr int kLat = 0; // field indexes of the point table
constexpr int kLon = 1;
constexpr int kEle = 2;

// Writes `count` copies of `piece` between `head` and `tail`, a megabyte at a time, so a big
// file never sits whole in the test's memory.
void writeRepeated(const QString& path, const QByteArray& head, const QByteArray& piece, qint64 count,
                   const QByteArray& tail)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(head);
    const qint64 perChunk = std::max<qint64>(1, (1 << 20) / piece.size());
    const QByteArray chunk = piece.repeated(static_cast<qsizetype>(perChunk));
    qint64 left = count;
    while (left >= perChunk) {
        file.write(chunk);
        left -= perChunk;
    }
    file.write(piece.repeated(static_cast<qsizetype>(left)));
    file.write(tail);
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString fixture(const char* name) { return QStringLiteral(FIXTURE_DIR "/bad/") + QLatin1String(name); }

const std::string kTenThousandDigits = "40." + std::string(9998, '7');

struct BadFileRow {
    const char* name;
    // Makes the file (or directory) in a fresh temporary folder and returns the name to choose.
    std::function<QString(const QDir& temp)> make;
    const char* label;
    int points;
    int records;
    std::string pathText;
    // The one message the load shows; nullptr for none.
    const char* message = nullptr;
    // Further checks of the table's values.
    std::function<void(const TForm4&)> check = {};
};

void PrintTo(const BadFileRow& row, std::ostream* os) { *os << row.name; }

std::string manyEmptyPoints(int count)
{
    std::string path = "M,";
    path.reserve(static_cast<std::size_t>(count) * 2);
    for (int i = 1; i < count; ++i)
        path += "L,";
    return path;
}

const BadFileRow kRows[] = {
    {"empty_file", [](const QDir&) { return fixture("empty.gpx"); }, "0 puntos.", 0, 0, ""},
    {"binary_noise_64k",
     [](const QDir& temp) {
         std::mt19937 random(20240501);
         QByteArray noise(64 * 1024, Qt::Uninitialized);
         for (char& b : noise)
             b = static_cast<char>(random() & 0xFF);
         const QString path = temp.filePath(QStringLiteral("noise.gpx"));
         writeBytes(path, noise);
         return path;
     },
     "0 puntos.", 0, 0, ""},
    {"nul_ends_the_text", [](const QDir&) { return fixture("nul_in_middle.gpx"); }, "1 puntos.", 1, 1, "M2.5,1.5"},
    {"utf16_le_with_mark", [](const QDir&) { return fixture("utf16le_bom.gpx"); }, "2 puntos.", 2, 2,
     "M-3.95,40.85L-3.96,40.86",
     nullptr, [](const TForm4& w) { EXPECT_EQ(w._ClientDataSet1->floatValue(1, kEle), 2400.5); }},
    {"utf16_be_with_mark", [](const QDir&) { return fixture("utf16be_bom.gpx"); }, "2 puntos.", 2, 2,
     "M-3.95,40.85L-3.96,40.86",
     nullptr, [](const TForm4& w) { EXPECT_EQ(w._ClientDataSet1->floatValue(0, kEle), 2428.0); }},
    // Without a mark the bytes are 8-bit text: the first NUL (beside "<" in LE, the very first
    // byte in BE) ends it.
    {"utf16_le_without_mark", [](const QDir&) { return fixture("utf16le_no_bom.gpx"); }, "0 puntos.", 0, 0, ""},
    {"utf16_be_without_mark", [](const QDir&) { return fixture("utf16be_no_bom.gpx"); }, "0 puntos.", 0, 0, ""},
    {"one_line_of_50_mb",
     [](const QDir& temp) {
         const QString path = temp.filePath(QStringLiteral("long_line.gpx"));
         writeRepeated(path, "<gpx><trkpt lat=\"41.5\" lon=\"2.25\"><name>", "x", 50LL << 20,
                       "</name><ele>7</ele></trkpt></gpx>");
         return path;
     },
     "1 puntos.", 1, 1, "M2.25,41.5",
     nullptr, [](const TForm4& w) { EXPECT_EQ(w._ClientDataSet1->floatValue(0, kEle), 7.0); }},
    {"start_tag_without_end_ends_the_scan", [](const QDir&) { return fixture("start_tag_without_end.gpx"); },
     "1 puntos.", 1, 1, "M2,1"},
    {"end_tag_before_the_first_start_is_skipped", [](const QDir&) { return fixture("end_tag_before_start.gpx"); },
     "1 puntos.", 1, 1, "M2,1",
     nullptr, [](const TForm4& w) { EXPECT_EQ(w._ClientDataSet1->floatValue(0, kEle), 3.0); }},
    {"a_million_empty_points",
     [](const QDir& temp) {
         const QString path = temp.filePath(QStringLiteral("million.gpx"));
         writeRepeated(path, "<gpx><trkseg>\n", "<trkpt ></trkpt>\n", 1000000, "</trkseg></gpx>\n");
         return path;
     },
     "1000000 puntos.", 1000000, 1000000, manyEmptyPoints(1000000),
     nullptr, [](const TForm4& w) {
         EXPECT_TRUE(w._ClientDataSet1->isNull(999999, kLat));
         EXPECT_TRUE(w._ClientDataSet1->isNull(999999, kLon));
     }},
    // The table refuses a number beyond the 64-bit range: the load ends at that point with the
    // table's message; the point before it stays in the table.
    {"exponent_1e999_is_refused", [](const QDir&) { return fixture("exponent_too_large.gpx"); }, "...", 1, 1, "",
     "'1e999' is not a valid floating point value for field 'lat'"},
    {"exponent_1e_minus_999_is_stored_as_zero", [](const QDir&) { return fixture("exponent_too_small.gpx"); },
     "1 puntos.", 1, 1, "M-3.5,1e-999",
     nullptr, [](const TForm4& w) {
         EXPECT_EQ(w._ClientDataSet1->floatValue(0, kLat), 0.0);
         EXPECT_EQ(w._ClientDataSet1->floatValue(0, kEle), 0.0);
     }},
    {"number_of_10000_digits",
     [](const QDir& temp) {
         const QString path = temp.filePath(QStringLiteral("digits.gpx"));
         writeBytes(path, QByteArray("<trkpt lat=\"") + kTenThousandDigits.c_str() + "\" lon=\"1\"></trkpt>");
         return path;
     },
     "1 puntos.", 1, 1, "M1," + kTenThousandDigits,
     nullptr, [](const TForm4& w) {
         // The C library's reading is correctly rounded too.
         EXPECT_EQ(w._ClientDataSet1->floatValue(0, kLat), std::strtod(kTenThousandDigits.c_str(), nullptr));
     }},
    // A directory is not an existing file: the load ends quietly with the views reset.
    {"directory_chosen_as_file",
     [](const QDir& temp) {
         temp.mkdir(QStringLiteral("folder.gpx"));
         return temp.filePath(QStringLiteral("folder.gpx"));
     },
     "...", 0, 0, ""},
};

// What a file is before and after a load.
struct FileState {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const QString& path)
{
    const QFileInfo info(path);
    FileState s{info.exists(), info.isFile() ? info.size() : 0, info.lastModified(), {}};
    if (info.isFile()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            QCryptographicHash hash(QCryptographicHash::Sha256);
            hash.addData(&file);
            s.hash = hash.result();
        }
    }
    return s;
}

QString fullName(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

} // namespace

class LoadTest : public ProgramTest {
protected:
    // Presses "Cargar GPX" with the file chosen in the dialog; the click returns after the load.
    void load(const QString& path)
    {
        answerer->chooseFile(path);
        driver::click(*window, *window->Button4);
    }

    QTemporaryDir temp;
};

class BadInput : public LoadTest, public ::testing::WithParamInterface<BadFileRow> {};
class UnopenableFile : public LoadTest {};

TEST_P(BadInput, load_ends_with_its_defined_outcome_and_leaves_the_file_alone)
{
    const BadFileRow& row = GetParam();
    ASSERT_TRUE(temp.isValid());
    const QString path = row.make(QDir(temp.path()));
    const FileState before = stateOf(path);

    load(path);

    EXPECT_EQ(window->lblNumPuntos->text(), QString::fromLatin1(row.label));
    EXPECT_EQ(window->pointCount(), row.points);
    EXPECT_EQ(window->_ClientDataSet1->recordCount(), row.records);
    ASSERT_TRUE(window->lastPathText().has_value());
    EXPECT_TRUE(*window->lastPathText() == row.pathText)
        << "path text of " << window->lastPathText()->size() << " bytes begins "
        << window->lastPathText()->substr(0, 80);
    if (row.message)
        EXPECT_EQ(answerer->messages(), QStringList{QString::fromUtf8(row.message)});
    else
        EXPECT_TRUE(answerer->messages().isEmpty()) << answerer->messages().join(u'\n').toStdString();
    if (row.check)
        row.check(*window);
    EXPECT_EQ(stateOf(path), before) << "the load changed " << path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, BadInput, ::testing::ValuesIn(kRows),
    [](const ::testing::TestParamInfo<BadFileRow>& info) { return std::string(info.param.name); });

// Another program holds the file open under a write lock: the load ends with the open message
// and the reason the system gives, and the file stays as it was.
TEST_F(UnopenableFile, file_locked_for_writing_shows_cannot_open_with_the_reason)
{
    ASSERT_TRUE(temp.isValid());
    const QString path = QDir(temp.path()).filePath(QStringLiteral("locked.gpx"));
    writeBytes(path, "<trkpt lat=\"1\" lon=\"2\"></trkpt>");
    const FileState before = stateOf(path);
    const int writer = ::open(QFile::encodeName(path).constData(), O_RDWR);
    ASSERT_GE(writer, 0);
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(writer, F_OFD_SETLK, &lock), 0);

    load(path);
    ::close(writer);

    EXPECT_EQ(answerer->messages(),
              QStringList{QStringLiteral("Cannot open file \"%1\". The file is locked for writing by another process.")
                              .arg(fullName(path))});
    EXPECT_EQ(window->lblNumPuntos->text(), QStringLiteral("..."));
    EXPECT_EQ(window->pointCount(), 0);
    EXPECT_EQ(stateOf(path), before);
}

// A file without read permission (only where permissions bind: not for root).
TEST_F(UnopenableFile, file_without_read_permission_shows_cannot_open_with_the_reason)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    ASSERT_TRUE(temp.isValid());
    const QString path = QDir(temp.path()).filePath(QStringLiteral("unreadable.gpx"));
    writeBytes(path, "<trkpt lat=\"1\" lon=\"2\"></trkpt>");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    QFile probe(path);
    ASSERT_FALSE(probe.open(QIODevice::ReadOnly));
    const QString reason = probe.errorString();
    const FileState before = stateOf(path);

    load(path);

    // The default display adds a full stop after a reason that ends in a letter.
    EXPECT_EQ(answerer->messages(), QStringList{QStringLiteral("Cannot open file \"%1\". %2.").arg(fullName(path), reason)});
    EXPECT_EQ(window->lblNumPuntos->text(), QStringLiteral("..."));
    EXPECT_EQ(stateOf(path), before);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
