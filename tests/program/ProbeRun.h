#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <vector>

// Runs the headless probe (trackprobe, built beside the program) in its own process with the
// offscreen platform and returns one object per --dump, in order. `wrapper` is a command the
// probe runs under, such as {"prlimit", "--as=N", "--"}. Fails the test when the probe cannot be
// run, hangs, or ends with another status than 0.
std::vector<QJsonObject> runProbe(const QStringList& args, const QStringList& wrapper = {});

// Where the probe is: VISORGPX_BIN_DIR, else the bin folder beside the tests.
QString probePath();
