#pragma once

// Every benchmark runs three times by default; this reporter keeps the median
// of each and, after the run, prints each figure beside its baseline measured
// in the same run, with their ratio, the clock it was read on (a figure per
// item divides the thread's CPU time, unless the benchmark runs on the wall
// clock), the growth factor of figures taken at two sizes of the data, and
// the machine's load average when the run began and ended.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

class BenchSummary : public benchmark::ConsoleReporter
{
public:
    BenchSummary() : m_loadAtStart(loadAverage()) {}
    // Starts the library as initialize() does.
    BenchSummary(int &argc, char **&argv, int interleavedRepetitions = 0)
        : m_loadAtStart(loadAverage())
    {
        initialize(argc, argv, interleavedRepetitions);
    }

    // The one-minute load average from /proc/loadavg, negative when unknown.
    static double loadAverage()
    {
        std::FILE *file = std::fopen("/proc/loadavg", "r");
        double load = -1;
        if (file) {
            if (std::fscanf(file, "%lf", &load) != 1)
                load = -1;
            std::fclose(file);
        }
        return load;
    }

    // Sizes of the data for a benchmark whose work grows with it: the
    // environment variable holds "small,large" (either alone keeps the other
    // default).
    static std::pair<int, int> sizes(const char *variable, int small, int large)
    {
        if (const char *text = std::getenv(variable)) {
            char *end = nullptr;
            const long a = std::strtol(text, &end, 10);
            if (a > 0)
                small = int(a);
            if (end && *end == ',') {
                const long b = std::strtol(end + 1, nullptr, 10);
                if (b > 0)
                    large = int(b);
            }
        }
        return {small, large};
    }

    // Starts the library with three repetitions and only their statistics on
    // the console, unless the command line says otherwise. With
    // interleavedRepetitions, that many repetitions of every benchmark run
    // interleaved in random order, so that figures a shared machine makes
    // faster or slower from one minute to the next are taken over the same
    // stretch of time and their ratios hold.
    static void initialize(int &argc, char **&argv, int interleavedRepetitions = 0)
    {
        static std::vector<char *> args;
        static char repetitions[] = "--benchmark_repetitions=3";
        static char aggregates[] = "--benchmark_display_aggregates_only=true";
        static char interleaved[] = "--benchmark_enable_random_interleaving=true";
        static std::string interleavedCount;
        args.assign(argv, argv + argc);
        args.insert(args.begin() + 1, {repetitions, aggregates});
        if (interleavedRepetitions > 0) {
            interleavedCount = "--benchmark_repetitions=" + std::to_string(interleavedRepetitions);
            args.insert(args.begin() + 3, {interleaved, &interleavedCount[0]});
        }
        args.push_back(nullptr);
        argc = int(args.size()) - 1;
        argv = args.data();
        benchmark::Initialize(&argc, argv);
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // A single repetition has no aggregates: its own run is the median.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single) {
                m_ns[run.run_name.str()] = perItemNs(run);
                m_clock[run.run_name.str()] = clockOf(run);
            }
        }
    }

    // The median in nanoseconds per item (per iteration when the benchmark
    // counts no items); negative when the benchmark did not run.
    double medianNs(const std::string &name) const
    {
        const auto it = m_ns.find(name);
        return it == m_ns.end() ? -1 : it->second;
    }

    // A figure read on another clock than its run says (a manual time that
    // is the thread's CPU time).
    void setClock(const std::string &name, const char *clock) { m_clockOverride[name] = clock; }

    // The median of a program's own timings; negative when there are none.
    static double medianOf(std::vector<double> values)
    {
        if (values.empty())
            return -1;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

    // For a program that times its cases itself (three runs or more): the
    // median of a figure, in nanoseconds.
    void setMedian(const std::string &name, double ns, const char *clock = "wall")
    {
        m_ns[name] = ns;
        m_clock[name] = clock;
    }

    // A figure measured at two sizes of the data: printed with its growth
    // factor beside the growth of the work (largeSize / smallSize unless given).
    void addGrowthRow(const std::string &figure, const std::string &smallName, const std::string &largeName,
                      int smallSize, int largeSize, double workGrowth = 0)
    {
        m_growth.push_back({figure, smallName, largeName, smallSize, largeSize,
                            workGrowth > 0 ? workGrowth : double(largeSize) / smallSize});
    }

    void addRow(const std::string &figure, const std::string &name, const std::string &baseline = std::string(),
                const std::string &baselineName = std::string())
    {
        m_rows.push_back({figure, name, baseline, baselineName});
    }

    // Runs the benchmarks the command line chose, then prints the medians.
    void run(const char *title)
    {
        benchmark::RunSpecifiedBenchmarks(this);
        printSummary(title);
    }

    void printSummary(const char *title) const
    {
        std::printf("\n%s (medians; load average %.2f at the start, %.2f at the end)\n", title, m_loadAtStart,
                    loadAverage());
        std::printf("%-46s %12s %5s   %-34s %12s %7s\n", "figure", "median", "clock", "baseline", "median", "ratio");
        for (const Row &row : m_rows) {
            const double ns = medianNs(row.name);
            if (ns < 0)
                continue;
            const double base = row.baselineName.empty() ? -1 : medianNs(row.baselineName);
            if (base > 0) {
                std::printf("%-46s %12s %5s   %-34s %12s %7.2f\n", row.figure.c_str(), format(ns).c_str(),
                            clock(row.name), row.baseline.c_str(), format(base).c_str(), ns / base);
            } else {
                std::printf("%-46s %12s %5s\n", row.figure.c_str(), format(ns).c_str(), clock(row.name));
            }
        }
        for (const Growth &g : m_growth) {
            const double small = medianNs(g.smallName);
            const double large = medianNs(g.largeName);
            if (small <= 0 || large < 0)
                continue;
            std::printf("%-46s %12s at %d, %s at %d: grows %.2fx as the work grows %.2fx\n", g.figure.c_str(),
                        format(small).c_str(), g.smallSize, format(large).c_str(), g.largeSize, large / small,
                        g.workGrowth);
        }
        std::fflush(stdout);
    }

    static std::string format(double ns)
    {
        char text[32];
        if (ns >= 1e9)
            std::snprintf(text, sizeof text, "%.2f s", ns / 1e9);
        else if (ns >= 1e6)
            std::snprintf(text, sizeof text, "%.1f ms", ns / 1e6);
        else if (ns >= 1e3)
            std::snprintf(text, sizeof text, "%.1f us", ns / 1e3);
        else
            std::snprintf(text, sizeof text, "%.1f ns", ns);
        return text;
    }

private:
    struct Row
    {
        std::string figure, name, baseline, baselineName;
    };
    struct Growth
    {
        std::string figure, smallName, largeName;
        int smallSize, largeSize;
        double workGrowth;
    };

    // A rate counted per item divides the CPU time unless the benchmark runs
    // on the wall clock (real or manual time); a time per iteration is wall.
    static const char *clockOf(const Run &run)
    {
        const std::string name = run.run_name.str();
        if (name.find("real_time") != std::string::npos || name.find("manual_time") != std::string::npos)
            return "wall";
        const auto items = run.counters.find("items_per_second");
        return items != run.counters.end() && items->second.value > 0 ? "CPU" : "wall";
    }

    const char *clock(const std::string &name) const
    {
        const auto chosen = m_clockOverride.find(name);
        if (chosen != m_clockOverride.end())
            return chosen->second;
        const auto it = m_clock.find(name);
        return it == m_clock.end() ? "" : it->second;
    }

    static double perItemNs(const Run &run)
    {
        const auto items = run.counters.find("items_per_second");
        if (items != run.counters.end() && items->second.value > 0)
            return 1e9 / items->second.value;
        return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
    }

    double m_loadAtStart = -1;
    std::map<std::string, double> m_ns;
    std::map<std::string, const char *> m_clock;
    std::map<std::string, const char *> m_clockOverride;
    std::vector<Row> m_rows;
    std::vector<Growth> m_growth;
};
