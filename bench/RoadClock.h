#pragma once

// Times work that crosses threads (the module's callback threads, the store's
// writer, the GUI thread) on two clocks: the wall clock, which the benchmark
// reports as its manual time, and the CPU time of the whole process, every
// thread of it, kept per figure for its median. A thread's own CPU clock
// would leave the other threads' share out.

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
        m_wall.start();
    }

    // Ends the span, which did items items of the figure: its wall time is
    // the iteration's time; both times per item are kept.
    void stop(benchmark::State &state, const std::string &figure, int items)
    {
        const qint64 wallNs = m_wall.nsecsElapsed();
        const qint64 cpuNs = processCpuNs() - m_cpuAtStart;
        state.SetIterationTime(double(wallNs) / 1e9);
        m_wallPerItem[figure].push_back(double(wallNs) / items);
        m_cpuPerItem[figure].push_back(double(cpuNs) / items);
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
    std::map<std::string, std::vector<double>> m_wallPerItem;
    std::map<std::string, std::vector<double>> m_cpuPerItem;

    std::vector<double> sorted(const std::string &figure, bool processCpu) const
    {
        const auto &samples = processCpu ? m_cpuPerItem : m_wallPerItem;
        const auto it = samples.find(figure);
        std::vector<double> values = it == samples.end() ? std::vector<double>() : it->second;
        std::sort(values.begin(), values.end());
        return values;
    }
};
