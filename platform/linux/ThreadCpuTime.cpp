/*
 * Folds seconds and nanoseconds into one count: 2 s and 5 ns give 2000000005.
 */
#include "ThreadCpuTime.h"

#include <ctime>

qint64 threadCpuNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 * 1000 * 1000 + now.tv_nsec;
}
