#pragma once

#include <QtGlobal>

// Waiting for another process (not necessarily a child) to end.
class ProcessWatch
{
public:
    // True once the process pid has ended (or never existed), false when it
    // still runs after timeoutMs milliseconds. Ended means every thread of it
    // is gone, not only its main thread.
    static bool waitForExit(qint64 pid, int timeoutMs);

    // The same by looking at /proc every 50 ms: what waitForExit does where
    // the kernel offers no process descriptor.
    static bool waitForExitByPolling(qint64 pid, int timeoutMs);
};
