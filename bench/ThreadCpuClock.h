#pragma once

// The CPU time the calling thread has used, in nanoseconds: unlike the wall
// clock, it does not grow while the thread waits for a CPU on a loaded machine.

#include <QtGlobal>

#include <ctime>

inline qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}
