#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace vantrel::bench {

// The console table of a benchmark program, followed by the median, minimum and maximum of every
// repeated benchmark and the ratios of wall-clock times that tell whether the program meets its
// targets. A repeated benchmark counts by its median; a benchmark run once counts by that run.
// Benchmarks are named by their name and arguments, as "BM_Load/ours/1000".
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // The time of top over the time of bottom. A target above 0 is the largest ratio that meets it.
    struct Ratio {
        std::string label;
        std::string top;
        std::string bottom;
        double target = 0;
    };

    // Every benchmark whose last argument is `to` over the same benchmark with `from`, to show how
    // its time grows with the size.
    struct Growth {
        std::string heading;
        std::string from;
        std::string to;
        double target = 0;
    };

    // Colours only when the output is a terminal.
    explicit RatioReporter(std::vector<Ratio> ratios, std::vector<Growth> growths = {});

    // False when the command line asks for another format than the console table, which this
    // reporter would replace. Call it before benchmark::Initialize takes the options away.
    static bool UsesConsoleFormat(int argc, char** argv);

    // Runs the benchmarks the command line chose, with this reporter for the console table; the
    // exit status for main (see ExitStatus), 0 in another format.
    static int RunBenchmarks(bool console, RatioReporter reporter);

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

    // The exit status for main: 0 when every target printed by Finalize was met, 1 otherwise, so
    // that a missed target cannot pass unseen. A ratio whose benchmarks --benchmark_filter left out
    // is neither printed nor counted.
    int ExitStatus() const { return missed_ == 0 ? 0 : 1; }

private:
    void Line(std::ostream& out, const std::string& label, double ratio, double target);

    std::vector<Ratio> ratios_;
    std::vector<Growth> growths_;
    void PrintRepetitions(std::ostream& out) const;

    std::map<std::string, double> times_;
    // The wall-clock times of each repetition of a repeated benchmark, and their unit.
    std::map<std::string, std::vector<double>> repetitions_;
    std::map<std::string, std::string> units_;
    int missed_ = 0;
};

} // namespace vantrel::bench
