#pragma once

#include "ConfigRebuildTask.h"

#include <QString>

#include <functional>

// Runs the rebuild program on one task and watches it from the calling
// thread (never the window's): the program is never trusted. It is ended
// at once when stopped answers true (asked every few tens of milliseconds)
// and when it says more than it should; only its exit code and the lines it
// may write count.
class ConfigRebuildProgram
{
public:
    using Stopped = std::function<bool()>;
    using Heard = std::function<void(const ConfigRebuildTask::Line &line)>;

    // True when the program exited with 0. heard gets every progress line
    // that goes forward and every header line; error gets the refusal the
    // program told or what went wrong. False at once when stopped.
    static bool run(const ConfigRebuildTask &task, const Stopped &stopped, const Heard &heard, QString *error);

    // The program, a file of the client's own folder (tests name another;
    // empty: the client's own).
    static QString programName();
    static void setProgramName(const QString &name);
};
