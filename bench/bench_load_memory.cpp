// Peak memory while loading the game database with Tmain::LoadDatabase.
//
//   ninja -C build bench_load_memory && ./build/bench/bench_load_memory [--games N] [FILE]
//
// With FILE, loads that database. Without it, a child process first writes a generated database of
// N games (100,000 unless --games says otherwise) into a fresh folder under $TMPDIR (or /tmp),
// which is removed afterwards; generating in the child keeps this process's peak untouched.
//
// Reports the growth of the peak resident set (VmHWM in /proc/self/status) from just before the
// load to just after it, the file size and their ratio.

#include "GameGenerator.h"
#include "core/app/Tmain.h"
#include "core/database/TGameList.h"
#include "core/database/XmlDatabase.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A "Vm...:" line of /proc/self/status, in bytes.
long long StatusBytes(std::string_view key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':')
            return std::atoll(line.c_str() + key.size() + 1) * 1024;
    }
    return -1;
}

double Megabytes(long long bytes) {
    return static_cast<double>(bytes) / 1e6;
}

// Writes the generated database in a child process.
bool WriteGeneratedDatabase(const fs::path& file, std::size_t count) {
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        return false;
    }
    if (child == 0) {
        const auto saved = vantrel::XmlDatabase::Save(file, vantrel::bench::GenerateGames(count));
        if (!saved)
            std::fprintf(stderr, "Cannot write %s: %s\n", file.c_str(), saved.error().message.c_str());
        std::fflush(stderr);
        ::_exit(saved ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int Usage() {
    std::fprintf(stderr, "usage: bench_load_memory [--games N] [FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::size_t count = 100'000;
    fs::path file;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--games" && i + 1 < argc)
            count = std::strtoull(argv[++i], nullptr, 10);
        else if (!argument.starts_with("-") && file.empty())
            file = argument;
        else
            return Usage();
    }

    // Made only for a generated database; the child writing it leaves by _exit, so only this
    // process removes it.
    std::optional<vantrel::test::TempDir> temporaryFolder;
    if (file.empty()) {
        temporaryFolder.emplace("vantrel-memory");
        file = *temporaryFolder / "Vantrel.xml";
        if (!WriteGeneratedDatabase(file, count))
            return 1;
    }

    std::error_code error;
    const auto fileSize = static_cast<long long>(fs::file_size(file, error));
    if (error) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error.message().c_str());
        return 1;
    }

    vantrel::Tmain app(file.parent_path(), {});
    vantrel::TGameList games;
    const long long peakBefore = StatusBytes("VmHWM");
    const long long residentBefore = StatusBytes("VmRSS");
    const auto started = std::chrono::steady_clock::now();
    const auto loaded = app.LoadDatabase(games, file);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const long long peakAfter = StatusBytes("VmHWM");
    const long long residentAfter = StatusBytes("VmRSS");
    if (!loaded) {
        std::fprintf(stderr, "Cannot load %s: %s\n", file.c_str(), loaded.error().message.c_str());
        return 1;
    }

    const long long peakGrowth = peakAfter - peakBefore;
    std::printf("file:                   %s\n", file.c_str());
    std::printf("games loaded:           %zu in %.2f s\n", games.Size(), seconds);
    std::printf("file size:              %.1f MB\n", Megabytes(fileSize));
    std::printf("VmHWM before loading:   %.1f MB\n", Megabytes(peakBefore));
    std::printf("VmHWM after loading:    %.1f MB\n", Megabytes(peakAfter));
    std::printf("peak growth:            %.1f MB\n", Megabytes(peakGrowth));
    std::printf("VmRSS growth (kept):    %.1f MB\n", Megabytes(residentAfter - residentBefore));
    std::printf("peak growth / file:     %.2fx (target <= 3.0x: %s)\n",
                static_cast<double>(peakGrowth) / static_cast<double>(fileSize),
                peakGrowth <= 3 * fileSize ? "met" : "MISSED");
    return peakGrowth <= 3 * fileSize ? 0 : 1;
}
