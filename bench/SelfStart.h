#pragma once

// A benchmark that needs fresh processes starts itself: the child sees the
// environment variable set to a value and prints its figures on standard
// output; its standard error goes to the parent's.

#include "ProcessEnd.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <cstdio>

// The child's standard output, or false when it did not end well within ten
// minutes, which it says on standard error.
inline bool runSelf(const char *program, const char *variable, int value, QByteArray &output)
{
    constexpr int kWaitMs = 600000;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(variable), QString::number(value));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromLocal8Bit(program), QStringList());
    const std::string failure = processFailure(child, child.waitForFinished(kWaitMs), kWaitMs);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s with %s=%d %s\n", program, variable, value, failure.c_str());
        return false;
    }
    output = child.readAllStandardOutput();
    return true;
}
