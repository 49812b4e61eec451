// What a user waits for when a program reads the game database: whole processes, started afresh for
// every measurement, so that starting, reading the file, the page faults of fresh memory and giving
// it all back count on both sides alike.
//
//   ninja -C build bench_info_process && ./build/bench/bench_info_process [--runs N] [--games N]...
//
// For catalogues of 1,000, 10,000 and 100,000 games (or the sizes given), generated into a folder
// under $TMPDIR (or /tmp), the program runs `vantrel-tool --home DIR info` (load, check, report)
// and bench_bare_parse (pugixml's load_file of the same file, nothing else) in turns, and prints
// the median, minimum and maximum wall-clock time of each, the ratio of the medians against its
// target (at most 1.5 x), and the tool's peak resident set against the file's size (at most 3 x,
// for the largest catalogue: below that the program's own libraries outweigh the file). It exits
// non-zero when a target is missed.

#include "GameGenerator.h"
#include "core/database/XmlDatabase.h"
#include "support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kTimeTarget = 1.5;
constexpr double kMemoryTarget = 3.0;

struct Measurement {
    double seconds = 0;
    long long peakBytes = 0;
};

// Runs the program with its output thrown away; nothing when it cannot be started or fails.
std::optional<Measurement> Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return Measurement{seconds, static_cast<long long>(usage.ru_maxrss) * 1024};
}

struct Figures {
    double median;
    double minimum;
    double maximum;
};

Figures Summarise(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    const double median = values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {median, values.front(), values.back()};
}

void PrintFigures(const char* label, const Figures& figures) {
    std::printf("  %-28s median %8.1f ms   min %8.1f   max %8.1f\n", label, figures.median * 1e3, figures.minimum * 1e3,
                figures.maximum * 1e3);
}

bool Verdict(const char* label, double ratio, double target) {
    const bool met = ratio <= target;
    std::printf("  %-28s %7.2fx   target <= %.1fx: %s\n", label, ratio, target, met ? "met" : "MISSED");
    return met;
}

int Usage() {
    std::fprintf(stderr, "usage: bench_info_process [--runs N] [--games N]...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 7;
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--games" && i + 1 < argc)
            sizes.push_back(std::strtoull(argv[++i], nullptr, 10));
        else
            return Usage();
    }
    if (sizes.empty())
        sizes = {1'000, 10'000, 100'000};

    const vantrel::test::TempDir root("vantrel-info-process");
    bool allMet = true;
    for (const std::size_t games : sizes) {
        const fs::path home = root / ("home-" + std::to_string(games));
        fs::create_directories(home);
        const fs::path file = home / "Vantrel.xml";
        if (!vantrel::XmlDatabase::Save(file, vantrel::bench::GenerateGames(games))) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
        const std::vector<std::string> info = {VANTREL_TOOL_PATH, "--home", home.string(), "info"};
        const std::vector<std::string> bare = {BARE_PARSE_PATH, file.string()};
        // One run of each first, so that both find the file in the page cache.
        if (!Run(info) || !Run(bare)) {
            std::fprintf(stderr, "a program failed on %s\n", file.c_str());
            return 1;
        }
        std::vector<double> infoTimes;
        std::vector<double> bareTimes;
        long long infoPeak = 0;
        for (int run = 0; run < runs; ++run) {
            const auto ours = Run(info);
            const auto baseline = Run(bare);
            if (!ours || !baseline) {
                std::fprintf(stderr, "a program failed on %s\n", file.c_str());
                return 1;
            }
            infoTimes.push_back(ours->seconds);
            bareTimes.push_back(baseline->seconds);
            infoPeak = std::max(infoPeak, ours->peakBytes);
        }
        const auto fileBytes = static_cast<double>(fs::file_size(file));
        std::printf("%zu games, %.1f MB, %d runs each\n", games, fileBytes / 1e6, runs);
        const Figures ours = Summarise(infoTimes);
        const Figures baseline = Summarise(bareTimes);
        PrintFigures("vantrel-tool info", ours);
        PrintFigures("bare pugixml parse", baseline);
        allMet = Verdict("info / bare parse", ours.median / baseline.median, kTimeTarget) && allMet;
        const double memory = static_cast<double>(infoPeak) / fileBytes;
        if (games == *std::max_element(sizes.begin(), sizes.end()))
            allMet = Verdict("info peak memory / file", memory, kMemoryTarget) && allMet;
        else
            std::printf("  %-28s %7.2fx\n", "info peak memory / file", memory);
    }
    return allMet ? 0 : 1;
}
