#pragma once

// What a benchmark says when a process it started did not end well: how it
// ended (its exit code, the signal that ended it, or that it was still running
// when its time was up) and the last lines it wrote.

#include <QByteArray>
#include <QList>
#include <QProcess>

#include <algorithm>
#include <cstring>
#include <string>

// How process ended; finished is false when it was still running after
// waitedMs. Empty when it ended on its own with exit code 0.
inline std::string processFailure(const QProcess &process, bool finished, int waitedMs)
{
    if (process.error() == QProcess::FailedToStart)
        return "did not start: " + process.errorString().toStdString();
    if (!finished && process.state() != QProcess::NotRunning)
        return "still running after " + std::to_string(waitedMs / 1000) + " s";
    if (process.exitStatus() == QProcess::CrashExit) {
        // A process ended by a signal reports the signal as its exit code.
        const int signal = process.exitCode();
        return "ended by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    }
    if (process.exitCode() != 0)
        return "exited with code " + std::to_string(process.exitCode());
    return std::string();
}

// The last lines of text, each indented, or a note that there were none.
inline std::string lastLines(const QByteArray &text, int lines)
{
    QList<QByteArray> all = text.trimmed().split('\n');
    if (text.trimmed().isEmpty())
        return "  (nothing)\n";
    std::string out;
    for (int i = std::max(0, all.size() - lines); i < all.size(); ++i)
        out += "  " + all.at(i).toStdString() + "\n";
    return out;
}
