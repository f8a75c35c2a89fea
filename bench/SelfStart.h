#pragma once

// A benchmark that needs fresh processes starts itself: the child sees the
// environment variable set to a value and prints its figures on standard
// output; its standard error goes to the parent's.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// The child's standard output, or false when it did not end well within ten minutes.
inline bool runSelf(const char *program, const char *variable, int value, QByteArray &output)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(variable), QString::number(value));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromLocal8Bit(program), QStringList());
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return false;
    output = child.readAllStandardOutput();
    return true;
}
