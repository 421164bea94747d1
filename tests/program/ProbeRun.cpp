/*
 * Runs the probe executable as a child process and turns its standard output into JSON objects.
 * runProbe takes the path from probePath, waits for the process to end and only then parses the
 * output. Problems are recorded as non-fatal test failures, so the caller may get back too few
 * objects and has to check the count before indexing.
 */
#include "ProbeRun.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

QString probePath()
{
    // A variable set to an empty text counts as unset.
    QString binDir = qEnvironmentVariable("VISORGPX_BIN_DIR");
    if (binDir.isEmpty())
        binDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return QDir(binDir).filePath(QStringLiteral("trackprobe"));
}

std::vector<QJsonObject> runProbe(const QStringList& args, const QStringList& wrapper)
{
    std::vector<QJsonObject> dumps;
    const QString program = probePath();
    if (!QFileInfo(program).isExecutable()) {
        ADD_FAILURE() << "trackprobe not built at " << program.toStdString();
        return dumps;
    }
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(env);
    // With a wrapper, its first entry is the program started; the probe's path and arguments
    // follow the wrapper's own.
    if (wrapper.isEmpty())
        probe.start(program, args);
    else
        probe.start(wrapper.front(), wrapper.mid(1) + QStringList{program} + args);
    // A guard against a hanging probe, not a measurement.
    if (!probe.waitForFinished(120000)) {
        probe.kill();
        probe.waitForFinished();
        ADD_FAILURE() << "trackprobe did not finish: " << args.join(u' ').toStdString();
        return dumps;
    }
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        // Also skips the empty piece after the last line break.
        if (!line.startsWith('{'))
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        // A line that fails to parse still adds an object, an empty one, so later dumps keep their
        // index.
        dumps.push_back(doc.object());
    }
    return dumps;
}
