#pragma once

// The longest stall of the GUI thread: the largest gap between the turns of
// a 1 ms timer while the probe runs. Work done between start() and the first
// turn counts too, so a page built synchronously after start() is one stall.
// Beside the wall clock, the thread's CPU time between two turns: on a loaded
// machine a gap also holds the time the thread waited for a CPU, which the
// CPU figure leaves out.

#include "ThreadCpuTime.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

class StallProbe : public QObject
{
public:
    StallProbe()
    {
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(1);
        connect(&m_tick, &QTimer::timeout, this, &StallProbe::turn);
    }

    void start()
    {
        m_longest = 0;
        m_longestCpu = 0;
        m_clock.start();
        m_last = 0;
        m_lastCpu = threadCpuNanoseconds();
        m_tick.start();
    }

    // Stops and returns the longest gap in nanoseconds, the time since the
    // last turn included.
    qint64 stop()
    {
        turn();
        m_tick.stop();
        return m_longest;
    }

    qint64 longest() const { return m_longest; }
    // The most CPU time the thread spent between two turns, in nanoseconds.
    qint64 longestCpu() const { return m_longestCpu; }

private:
    void turn()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        const qint64 cpu = threadCpuNanoseconds();
        m_longestCpu = std::max(m_longestCpu, cpu - m_lastCpu);
        m_lastCpu = cpu;
    }

    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_lastCpu = 0;
    qint64 m_longestCpu = 0;
};
