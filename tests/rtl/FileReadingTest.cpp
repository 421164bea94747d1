#include "toolkit/rtl/Exception.h"
#include "toolkit/rtl/FileReading.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

class FileReadingTest : public ::testing::Test {
protected:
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
    for (int i = 0; i < 70000; ++i)
        contents.append(static_cast<char>(i * 7));
    EXPECT_EQ(tk::readFileBytes(write("all.bin", contents)), contents);
}

TEST_F(FileReadingTest, missing_file_names_the_full_path_and_the_reason)
{
    const QString path = m_dir.filePath("missing.gpx");
    const QString message = messageOf(path);
    EXPECT_TRUE(message.startsWith(expectedStart(path))) << message.toStdString();
    EXPECT_GT(message.size(), expectedStart(path).size()) << "the system's reason is missing";
}

TEST_F(FileReadingTest, relative_name_is_reported_as_its_absolute_path)
{
    const QString relative = QStringLiteral("no-such-folder-here/track.gpx");
    const QString message = messageOf(relative);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot open file \"%1").arg(QDir::toNativeSeparators(QDir::current().absoluteFilePath(relative)))))
        << message.toStdString();
}

TEST_F(FileReadingTest, a_folder_is_not_read_as_a_file)
{
    const QString message = messageOf(m_dir.path());
    EXPECT_TRUE(message.startsWith(expectedStart(m_dir.path()))) << message.toStdString();
}

#ifdef Q_OS_UNIX
TEST_F(FileReadingTest, file_held_under_a_write_lock_cannot_be_read_until_it_is_released)
{
    const QString path = write("busy.gpx", "<gpx/>");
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
    EXPECT_EQ(tk::readFileBytes(path), QByteArray("<gpx/>"));
}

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
#endif

} // namespace
