#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

// Console output with one more column: each benchmark's time as a ratio to
// the baseline benchmark measured earlier in the same run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter(std::string baseline, std::string counter)
        : m_baseline(std::move(baseline))
        , m_counter(std::move(counter))
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        std::vector<Run> adjusted = runs;
        for (Run &run : adjusted) {
            const double ns = run.GetAdjustedRealTime();
            if (run.benchmark_name().rfind(m_baseline, 0) == 0)
                m_baselineNs = ns;
            else if (m_baselineNs > 0)
                run.counters[m_counter] = ns / m_baselineNs;
        }
        ConsoleReporter::ReportRuns(adjusted);
    }

private:
    std::string m_baseline;
    std::string m_counter;
    double m_baselineNs = 0;
};
