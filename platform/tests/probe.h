#pragma once

#include "platform/testing/test_environment.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs the probe program to completion and returns what it printed.
inline QString runProbe(const QStringList &args, int *exitCode = nullptr)
{
    QProcess process;
    process.start(platform::testing::builtExecutable("platform_probe"), args);
    process.waitForFinished(10000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}
