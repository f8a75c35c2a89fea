#pragma once

#include <QtGlobal>

#include <functional>

// Wall-clock seconds since 1970 (times shown, stored and compared with
// stored ones), and a monotonic clock in milliseconds for ages that a clock
// set back or forward must not change. Tests replace either.
class CoreClock
{
public:
    static qint64 nowSecs();
    // Today's weekday (1 Monday .. 7 Sunday) by nowSecs. Reading the local
    // time makes the C library look at the time-zone file, far too slow for
    // every alarm of a burst: each thread keeps the answer for the rest of
    // the local day, and at most a minute.
    static int todayOfWeek();
    static void setOverride(std::function<qint64()> clock);
    static void clearOverride();

    // Milliseconds from an arbitrary start; never goes back.
    static qint64 monotonicMs();
    static void setMonotonicOverride(std::function<qint64()> clock);
    static void clearMonotonicOverride();
};
