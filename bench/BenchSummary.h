#pragma once

// Every benchmark runs three times by default; this reporter keeps the median
// of each and, after the run, prints each figure beside its baseline measured
// in the same run, with their ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class BenchSummary : public benchmark::ConsoleReporter
{
public:
    BenchSummary() = default;
    // Starts the library as initialize() does.
    BenchSummary(int &argc, char **&argv) { initialize(argc, argv); }

    // Starts the library with three repetitions and only their statistics on
    // the console, unless the command line says otherwise.
    static void initialize(int &argc, char **&argv)
    {
        static std::vector<char *> args;
        static char repetitions[] = "--benchmark_repetitions=3";
        static char aggregates[] = "--benchmark_display_aggregates_only=true";
        args.assign(argv, argv + argc);
        args.insert(args.begin() + 1, {repetitions, aggregates});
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
            if (median || single)
                m_ns[run.run_name.str()] = perItemNs(run);
        }
    }

    // The median in nanoseconds per item (per iteration when the benchmark
    // counts no items); negative when the benchmark did not run.
    double medianNs(const std::string &name) const
    {
        const auto it = m_ns.find(name);
        return it == m_ns.end() ? -1 : it->second;
    }

    // For a program that times its cases itself (three runs or more): the
    // median of a figure, in nanoseconds.
    void setMedian(const std::string &name, double ns) { m_ns[name] = ns; }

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
        std::printf("\n%s (medians)\n", title);
        std::printf("%-46s %12s   %-34s %12s %7s\n", "figure", "median", "baseline", "median", "ratio");
        for (const Row &row : m_rows) {
            const double ns = medianNs(row.name);
            if (ns < 0)
                continue;
            const double base = row.baselineName.empty() ? -1 : medianNs(row.baselineName);
            if (base > 0) {
                std::printf("%-46s %12s   %-34s %12s %7.2f\n", row.figure.c_str(), format(ns).c_str(),
                            row.baseline.c_str(), format(base).c_str(), ns / base);
            } else {
                std::printf("%-46s %12s\n", row.figure.c_str(), format(ns).c_str());
            }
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

    static double perItemNs(const Run &run)
    {
        const auto items = run.counters.find("items_per_second");
        if (items != run.counters.end() && items->second.value > 0)
            return 1e9 / items->second.value;
        return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
    }

    std::map<std::string, double> m_ns;
    std::vector<Row> m_rows;
};
