/*
 * Thins Google Benchmark's console table, then prints repetition spreads and timing ratios.
 * ReportRuns keeps single runs and the median and cv rows, records times under "name/args" and
 * passes the kept rows on. Finalize reads those records to print the spreads, each Ratio and each
 * Growth, and Line counts missed targets for ExitStatus. The records fill only when the library
 * calls this reporter, which RunBenchmarks arranges only for the console format.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace vantrel::bench {

// Colour codes go only to a terminal, so redirected output stays plain.
RatioReporter::RatioReporter(std::vector<Ratio> ratios, std::vector<Growth> growths)
    : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
    , ratios_(std::move(ratios))
    , growths_(std::move(growths)) {}

bool RatioReporter::UsesConsoleFormat(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A line without the option keeps the console table; --benchmark_format=json gives false.
        if (argument.starts_with("--benchmark_format=") && argument != "--benchmark_format=console")
            return false;
    }
    return true;
}

int RatioReporter::RunBenchmarks(bool console, RatioReporter reporter) {
    // Other formats use the library's own reporter, so no ratio is printed or checked and the
    // status is 0.
    if (!console) {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.ExitStatus();
}

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
    std::vector<Run> shown;
    for (const Run& run : reports) {
        const bool single = run.run_type == Run::RT_Iteration;
        // Mean and stddev rows are dropped; only median and cv aggregates remain.
        if (!single && run.aggregate_name != "median" && run.aggregate_name != "cv")
            continue;
        shown.push_back(run);
        // Errored runs and cv rows are shown but not recorded, so ratios use only successful
        // single runs and medians.
        if (run.error_occurred || !(single || run.aggregate_name == "median"))
            continue;
        // The runs of a repeated benchmark come before its median, so the median is what stays.
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty())
            name += "/" + run.run_name.args;
        times_[name] = run.GetAdjustedRealTime();
        if (single && run.repetitions > 1) {
            repetitions_[name].push_back(run.GetAdjustedRealTime());
            units_[name] = benchmark::GetTimeUnitString(run.time_unit);
        }
    }
    if (!shown.empty())
        ConsoleReporter::ReportRuns(shown);
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    PrintRepetitions(out);
    out << "\nRatios of median wall-clock times\n";
    for (const Ratio& ratio : ratios_) {
        const auto top = times_.find(ratio.top);
        const auto bottom = times_.find(ratio.bottom);
        if (top != times_.end() && bottom != times_.end())
            Line(out, ratio.label, top->second / bottom->second, ratio.target);
    }
    for (const Growth& growth : growths_) {
        out << "\n" << growth.heading << "\n";
        const std::string toSuffix = "/" + growth.to;
        // With to "100000" and from "10000", "BM_Load/ours/100000" is divided by
        // "BM_Load/ours/10000" and labelled "Load/ours".
        for (const auto& [name, time] : times_) {
            if (!name.ends_with(toSuffix))
                continue;
            std::string_view base(name);
            base.remove_suffix(toSuffix.size());
            const auto smaller = times_.find(std::string(base) + "/" + growth.from);
            if (smaller == times_.end())
                continue;
            if (base.starts_with("BM_"))
                base.remove_prefix(3);
            Line(out, std::string(base), time / smaller->second, growth.target);
        }
    }
}

void RatioReporter::PrintRepetitions(std::ostream& out) const {
    if (repetitions_.empty())
        return;
    out << "\nWall-clock times of the repetitions: median, minimum, maximum\n";
    // The pair is copied so that sorting leaves repetitions_ unchanged in this const method; an
    // even count averages the middle two, so 1, 2, 3, 4 gives 2.5.
    for (auto [name, times] : repetitions_) {
        std::sort(times.begin(), times.end());
        const std::size_t middle = times.size() / 2;
        const double median = times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
        char text[200];
        std::snprintf(text, sizeof text, "  %-45s %9.3g %-2s (%.3g to %.3g, %zu runs)", name.c_str(), median,
                      units_.at(name).c_str(), times.front(), times.back(), times.size());
        out << text << '\n';
    }
}

void RatioReporter::Line(std::ostream& out, const std::string& label, double ratio, double target) {
    char text[160];
    const int length = std::snprintf(text, sizeof text, "  %-45s %7.2fx", label.c_str(), ratio);
    // A NaN ratio also fails ratio <= target and counts as missed. The target note is added only
    // when the first text was not cut short.
    if (target > 0 && !(ratio <= target))
        ++missed_;
    if (target > 0 && length > 0 && static_cast<std::size_t>(length) < sizeof text)
        std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "   target <= %.1fx: %s", target,
                      ratio <= target ? "met" : "MISSED");
    out << text << '\n';
}

} // namespace vantrel::bench
