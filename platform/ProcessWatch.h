#pragma once

#include <QtGlobal>

// Waiting for another process (not necessarily a child) to end.
class ProcessWatch
{
public:
    // True once the process pid has ended (or never existed), false when it
    // still runs after timeoutMs milliseconds.
    static bool waitForExit(qint64 pid, int timeoutMs);
};
