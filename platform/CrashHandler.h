#pragma once

#include <QByteArray>
#include <QString>

// Writes a dump named after the local time of the crash ("yyyyMMddHHmmss.dmp",
// owner-only) with the signal and a backtrace when the process dies of a fatal
// signal, then lets the signal end the process as it would have.
class CrashHandler
{
public:
    static constexpr int keptDumps = 10;

    // Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT with
    // dumps going to folder (the working folder when empty), and deletes all
    // but the newest keptDumps dumps found there. Call once, early in main.
    static bool install(const QString &folder = QString());

    // Deletes all but the newest keptDumps dumps in folder. Only names made of
    // 14 digits and ".dmp" count as dumps.
    static void pruneDumps(const QString &folder);

    // The dump name for a local time given as seconds since 1970 as if the
    // local time were UTC; the handler builds its names the same way.
    static QByteArray dumpNameFor(qint64 localSecs);
};
