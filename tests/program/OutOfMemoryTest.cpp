// Loads that cannot get the memory they need, through the probe in its own process under an
// address-space limit (prlimit --as): a file larger than the limit allows, and a file that
// reports size 0 and never ends. Each must end in the plain message naming the file and its
// size, with the views reset as a failed load leaves them, and the program going on (exit 0).
// A pipe never gets this far (to the load it is no existing file); the reading tests of the
// toolkit feed one without end.
#include "ProbeRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// 1.5 GB of address space: the probe maps about 0.7 GB once started, so a load may take about
// 0.8 GB, and at four bytes of memory per file byte read about 200 MB of its file.
const QString kLimit = QStringLiteral("--as=%1").arg(qint64(3) << 29);

struct MemoryRow {
    const char* name;
    // Makes the source in the folder and returns its name.
    std::function<QString(const QDir&)> source;
    // The message, as a pattern over the whole text, or nullptr when the load must succeed.
    const char* message;
};

void PrintTo(const MemoryRow& row, std::ostream* os) { *os << row.name; }

QString sample()
{
    return QStringLiteral(FIXTURE_DIR "/import/track.gpx");
}

const MemoryRow kMemoryRows[] = {
    {"track_loads_under_the_same_limit", [](const QDir&) { return sample(); },
     nullptr},
    {"file_of_1_gb_is_refused_before_reading",
     [](const QDir& dir) {
         // A sparse file: 1 GB long, and no disk taken.
         const QString path = dir.filePath(QStringLiteral("huge.gpx"));
         QFile file(path);
         EXPECT_TRUE(file.open(QIODevice::WriteOnly));
         EXPECT_TRUE(file.resize(qint64(1) << 30));
         return path;
     },
     R"(Not enough memory to load file "\S*/huge\.gpx" \(1024 MB\)\.)"},
    {"endless_size_0_file_of_proc_stops_at_the_limit",
     [](const QDir&) { return QStringLiteral("/proc/self/pagemap"); },
     R"(Not enough memory to load file "/proc/self/pagemap" \(\d{2,3} MB\)\.)"},
};

class OutOfMemory : public testing::TestWithParam<MemoryRow> {};

TEST_P(OutOfMemory, LoadSaysSoInPlainWordsAndResetsTheViews)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer maps terabytes of shadow memory: no address-space limit holds it";
#endif
    const MemoryRow& row = GetParam();
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("prlimit")).isEmpty()) << "prlimit (util-linux) is missing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = row.source(QDir(dir.path()));
    const std::vector<QJsonObject> dumps = runProbe(
        {QStringLiteral("--load"), source, QStringLiteral("--dump")}, {QStringLiteral("prlimit"), kLimit, QStringLiteral("--")});
    ASSERT_EQ(dumps.size(), 1u);
    const QJsonObject& d = dumps[0];
    const QJsonArray messages = d[QLatin1String("messages")].toArray();
    if (!row.message) {
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(d[QLatin1String("label")].toString(), QStringLiteral("3 puntos."));
        return;
    }
    ASSERT_EQ(messages.size(), 1);
    const QString message = messages[0].toString();
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(row.message))).match(message).hasMatch())
        << message.toStdString();
    // The views as a failed load leaves them: nothing of the file kept.
    EXPECT_EQ(d[QLatin1String("label")].toString(), QStringLiteral("..."));
    EXPECT_EQ(d[QLatin1String("numPoints")].toInt(), 0);
    EXPECT_EQ(d[QLatin1String("progress")].toDouble(), 0.0);
    EXPECT_FALSE(d[QLatin1String("table")].toObject()[QLatin1String("open")].toBool());
    EXPECT_EQ(d[QLatin1String("pathData")].toString(), QString());
}

INSTANTIATE_TEST_SUITE_P(Rows, OutOfMemory, testing::ValuesIn(kMemoryRows),
                         [](const testing::TestParamInfo<MemoryRow>& info) { return std::string(info.param.name); });

} // namespace
