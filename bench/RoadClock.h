#pragma once

// Times work that crosses threads (the module's callback threads, the store's
// writer, the GUI thread) on two clocks: the wall clock, which the benchmark
// reports as its manual time, and the CPU time of the whole process, every
// thread of it, kept per figure for its median. A thread's own CPU clock
// would leave the other threads' share out; the CPU time of the thread that
// starts and stops the span (the GUI thread) is kept beside them, for what
// the window's own thread paid.

#include "ThreadCpuTime.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RoadClock
{
public:
    static qint64 processCpuNs()
    {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    void start()
    {
        m_cpuAtStart = processCpuNs();
        m_threadAtStart = threadCpuNanoseconds();
        m_wall.start();
    }

    // Ends the span, which did items items of the figure: its wall time is
    // the iteration's time; both times per item are kept.
    void stop(benchmark::State &state, const std::string &figure, int items)
    {
        const qint64 wallNs = m_wall.nsecsElapsed();
        const qint64 cpuNs = processCpuNs() - m_cpuAtStart;
        const qint64 threadNs = threadCpuNanoseconds() - m_threadAtStart;
        state.SetIterationTime(double(wallNs) / 1e9);
        m_wallPerItem[figure].push_back(double(wallNs) / items);
        m_cpuPerItem[figure].push_back(double(cpuNs) / items);
        m_threadPerItem[figure].push_back(double(threadNs) / items);
    }

    // The median per item of the CPU time of the thread that ran start and
    // stop, in nanoseconds; negative when the figure never ran.
    double threadMedianNs(const std::string &figure) const
    {
        const std::vector<double> values = sortedOf(m_threadPerItem, figure);
        return values.empty() ? -1 : values[values.size() / 2];
    }

    std::pair<double, double> threadRangeNs(const std::string &figure) const
    {
        const std::vector<double> values = sortedOf(m_threadPerItem, figure);
        return values.empty() ? std::make_pair(-1.0, -1.0) : std::make_pair(values.front(), values.back());
    }

    // The figure's median per item in nanoseconds, on the process's CPU
    // clock or the wall clock; negative when it never ran.
    double medianNs(const std::string &figure, bool processCpu) const
    {
        const std::vector<double> values = sorted(figure, processCpu);
        return values.empty() ? -1 : values[values.size() / 2];
    }

    // The least and the most a figure read per item, in nanoseconds.
    std::pair<double, double> rangeNs(const std::string &figure, bool processCpu) const
    {
        const std::vector<double> values = sorted(figure, processCpu);
        return values.empty() ? std::make_pair(-1.0, -1.0) : std::make_pair(values.front(), values.back());
    }

private:
    QElapsedTimer m_wall;
    qint64 m_cpuAtStart = 0;
    qint64 m_threadAtStart = 0;
    std::map<std::string, std::vector<double>> m_wallPerItem;
    std::map<std::string, std::vector<double>> m_cpuPerItem;
    std::map<std::string, std::vector<double>> m_threadPerItem;

    std::vector<double> sorted(const std::string &figure, bool processCpu) const
    {
        return sortedOf(processCpu ? m_cpuPerItem : m_wallPerItem, figure);
    }

    static std::vector<double> sortedOf(const std::map<std::string, std::vector<double>> &samples,
                                        const std::string &figure)
    {
        const auto it = samples.find(figure);
        std::vector<double> values = it == samples.end() ? std::vector<double>() : it->second;
        std::sort(values.begin(), values.end());
        return values;
    }
};
