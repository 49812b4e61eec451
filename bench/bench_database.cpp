// Loading, saving and update-file building of the game database, each beside a plain library
// baseline doing the same work:
//
//   BM_Load/ours/N            Tmain::LoadDatabase of an N-game file
//   BM_Load/pugixml/N         pugi::xml_document::load_file of the same file
//   BM_Save/ours/N            Tmain::SaveDatabase of N games (Vantrel.xml, atomic write, fsync)
//   BM_Save/ours_in_memory/N  XmlDatabase::Serialize of the same games, no file
//   BM_Save/pugixml/N         pugi::xml_document::save_file of an equivalent, already-built document
//   BM_Save/pugixml_fsync/N   the same followed by an fsync of the file
//   BM_Update/ours/N          UpdateFileBuilder::WriteUpdateFiles: N update files into an empty folder
//   BM_Update/ours_existing/N the same into a folder that already holds every one of the N files
//   BM_Update/ours_in_memory/N  UpdateFileBuilder::UpdateFileBytes for each game, no files
//   BM_Update/zlib/N          zlib level-9 gzip of the same one-game documents, serialized beforehand
//
// The databases (1,000, 10,000 and 100,000 games, about 1,350 bytes a game) are generated with a
// fixed seed and written with XmlDatabase::Save into a fresh folder under $TMPDIR (or /tmp) before
// the first timing; the folder is removed at the end. Times are wall-clock; each benchmark is
// repeated and shown by its median and coefficient of variation. After the table the program
// prints each ours/baseline ratio and each 100,000/10,000 ratio of the medians.
//
// Build and run (Release):
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
//   ninja -C build bench_database && ./build/bench/bench_database
// The usual Google Benchmark options apply, e.g. --benchmark_filter=BM_Load. Peak memory while
// loading is measured by the separate program bench_load_memory.

#include "GameGenerator.h"
#include "RatioReporter.h"
#include "core/app/Tmain.h"
#include "core/database/GameFields.h"
#include "core/database/MediaPaths.h"
#include "core/database/TGameList.h"
#include "core/database/XmlDatabase.h"
#include "core/publishing/UpdateFileBuilder.h"
#include "core/support/FileIo.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

namespace fs = std::filesystem;
using vantrel::MediaPaths;
using vantrel::TGame;
using vantrel::TGameList;
using vantrel::Tmain;
using vantrel::UpdateFileBuilder;
using vantrel::XmlDatabase;
using vantrel::bench::RatioReporter;

constexpr std::size_t kSizes[] = {1'000, 10'000, 100'000};

// One generated catalogue and the folders its benchmarks work in.
struct Dataset {
    std::size_t count = 0;
    fs::path folder; // holds the generated Vantrel.xml
    fs::path databaseFile;
    std::uintmax_t fileSize = 0;
    TGameList games;
    fs::path oursSaveFolder;
    fs::path pugixmlSaveFile;
    fs::path updateFolder;
    // Built on first use, kept for the later runs of the same benchmark.
    std::unique_ptr<pugi::xml_document> document;
    bool documentChecked = false;
    std::vector<std::string> gameDocuments;
};

std::map<std::size_t, Dataset> datasets;

// Starts every benchmark without dirty pages left by the one before, so that their write-back does
// not land in its timings.
void FlushFileSystem() {
    ::sync();
}

// The document XmlDatabase writes, built with plain pugixml calls.
std::unique_ptr<pugi::xml_document> BuildDocument(const TGameList& games) {
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_node declaration = document->append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document->append_child("Vantrel");
    root.append_attribute("ver") = "0.1";
    for (const TGame& game : games) {
        pugi::xml_node element = root.append_child("Game");
        for (const vantrel::GameField* field : vantrel::WritingOrder())
            element.append_attribute(field->code.data()).set_value((game.*(field->member)).c_str());
    }
    return document;
}

// One gzip stream at level 9, as a program using zlib directly would write it.
std::string PlainGzip(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        std::abort();
    std::string output(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        std::abort();
    output.resize(stream.total_out);
    deflateEnd(&stream);
    return output;
}

// Shows the minor page faults of a benchmark per iteration: on this kind of virtual machine the first
// touch of fresh memory is a large share of the cost at 100,000 games, for the baselines too.
class FaultCounter {
public:
    explicit FaultCounter(benchmark::State& state)
        : state_(state)
        , start_(MinorFaults()) {}
    ~FaultCounter() {
        state_.counters["faults"] =
            benchmark::Counter(static_cast<double>(MinorFaults() - start_), benchmark::Counter::kAvgIterations);
    }
    FaultCounter(const FaultCounter&) = delete;
    FaultCounter& operator=(const FaultCounter&) = delete;

private:
    static long MinorFaults() {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    }

    benchmark::State& state_;
    long start_;
};

void SetFileBytes(benchmark::State& state, const Dataset& data) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(data.fileSize));
}

void SetGames(benchmark::State& state, const Dataset& data) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(data.count));
}

// --- Loading ----------------------------------------------------------------------------------

// Gives what a repetition freed back to the system, so that the next one faults its memory in as a
// fresh process does: the user waits for those faults too.
void ReturnFreedMemory() {
    malloc_trim(0);
}

void LoadOurs(benchmark::State& state, Dataset& data) {
    FlushFileSystem();
    Tmain app(data.folder, {});
    FaultCounter faults(state);
    for (auto _ : state) {
        TGameList games;
        auto loaded = app.LoadDatabase(games, data.databaseFile);
        if (!loaded || games.Size() != data.count) {
            state.SkipWithError("LoadDatabase failed");
            break;
        }
        // The loaded list is the result the program keeps: its release is not part of loading.
        state.PauseTiming();
        { TGameList released = std::move(games); }
        ReturnFreedMemory();
        state.ResumeTiming();
    }
    SetFileBytes(state, data);
}

void LoadPugixml(benchmark::State& state, Dataset& data) {
    FlushFileSystem();
    FaultCounter faults(state);
    for (auto _ : state) {
        auto document = std::make_unique<pugi::xml_document>();
        if (!document->load_file(data.databaseFile.c_str())) {
            state.SkipWithError("load_file failed");
            break;
        }
        benchmark::DoNotOptimize(document->document_element().first_child());
        // As for ours, the document's release is not part of loading.
        state.PauseTiming();
        document.reset();
        ReturnFreedMemory();
        state.ResumeTiming();
    }
    SetFileBytes(state, data);
}

// --- Saving -----------------------------------------------------------------------------------

void SaveOurs(benchmark::State& state, Dataset& data) {
    FlushFileSystem();
    Tmain app(data.oursSaveFolder, {});
    FaultCounter faults(state);
    for (auto _ : state) {
        if (!app.SaveDatabase(data.games)) {
            state.SkipWithError("SaveDatabase failed");
            break;
        }
    }
    SetFileBytes(state, data);
}

void SaveOursInMemory(benchmark::State& state, Dataset& data) {
    FlushFileSystem();
    FaultCounter faults(state);
    for (auto _ : state) {
        std::string text = XmlDatabase::Serialize(data.games);
        benchmark::DoNotOptimize(text.data());
    }
    SetFileBytes(state, data);
}

void SavePugixml(benchmark::State& state, Dataset& data) {
    if (!data.document)
        data.document = BuildDocument(data.games);
    FlushFileSystem();
    FaultCounter faults(state);
    for (auto _ : state) {
        if (!data.document->save_file(data.pugixmlSaveFile.c_str(), "  ", pugi::format_default, pugi::encoding_utf8)) {
            state.SkipWithError("save_file failed");
            break;
        }
    }
    SetFileBytes(state, data);
    if (!data.documentChecked) {
        data.documentChecked = true;
        const auto written = vantrel::ReadWholeFile(data.pugixmlSaveFile);
        const auto generated = vantrel::ReadWholeFile(data.databaseFile);
        if (!written || !generated || *written != *generated)
            state.SkipWithError("the pugixml document differs from the database file");
    }
}

// The same save followed by an fsync of the file, the durability that SaveDatabase adds.
void SavePugixmlSynced(benchmark::State& state, Dataset& data) {
    if (!data.document)
        data.document = BuildDocument(data.games);
    FlushFileSystem();
    FaultCounter faults(state);
    for (auto _ : state) {
        if (!data.document->save_file(data.pugixmlSaveFile.c_str(), "  ", pugi::format_default, pugi::encoding_utf8)) {
            state.SkipWithError("save_file failed");
            break;
        }
        const int fd = ::open(data.pugixmlSaveFile.c_str(), O_RDONLY);
        if (fd < 0 || ::fsync(fd) != 0) {
            state.SkipWithError("fsync failed");
            break;
        }
        ::close(fd);
    }
    SetFileBytes(state, data);
}

// --- Update files -----------------------------------------------------------------------------

// Every run writes into an empty folder, so that all sizes and runs do the same work.
void UpdateOurs(benchmark::State& state, Dataset& data) {
    FaultCounter faults(state);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data.updateFolder);
        FlushFileSystem();
        state.ResumeTiming();
        const vantrel::BuildReport report =
            UpdateFileBuilder(MediaPaths(data.updateFolder), data.games).WriteUpdateFiles();
        if (!report.completed) {
            state.SkipWithError("WriteUpdateFiles failed");
            break;
        }
    }
    SetGames(state, data);
}

// Every run rebuilds a folder that holds every file already, as the command does from day to day.
void UpdateOursExisting(benchmark::State& state, Dataset& data) {
    const auto write = [&data] {
        return UpdateFileBuilder(MediaPaths(data.updateFolder), data.games).WriteUpdateFiles();
    };
    if (!write().completed) {
        state.SkipWithError("WriteUpdateFiles failed");
        return;
    }
    FaultCounter faults(state);
    for (auto _ : state) {
        state.PauseTiming();
        FlushFileSystem();
        state.ResumeTiming();
        if (!write().completed) {
            state.SkipWithError("WriteUpdateFiles failed");
            break;
        }
    }
    SetGames(state, data);
}

void UpdateOursInMemory(benchmark::State& state, Dataset& data) {
    FlushFileSystem();
    FaultCounter faults(state);
    for (auto _ : state) {
        for (const TGame& game : data.games) {
            std::string bytes = UpdateFileBuilder::UpdateFileBytes(game);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    SetGames(state, data);
}

void UpdateZlib(benchmark::State& state, Dataset& data) {
    if (data.gameDocuments.empty()) {
        data.gameDocuments.reserve(data.count);
        for (const TGame& game : data.games)
            data.gameDocuments.push_back(XmlDatabase::Serialize(std::span<const TGame>(&game, 1)));
    }
    FlushFileSystem();
    FaultCounter faults(state);
    for (auto _ : state) {
        for (const std::string& document : data.gameDocuments) {
            std::string bytes = PlainGzip(document);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    SetGames(state, data);
}

// --- Registration -----------------------------------------------------------------------------

using BenchmarkBody = void (*)(benchmark::State&, Dataset&);

// Every benchmark is repeated and reported by its median and its coefficient of variation: this
// machine's timings wander, the file system's most. The smaller sizes run for Google Benchmark's
// usual minimum time; the largest runs a fixed, small number of times to keep the whole program
// within a few minutes.
void Register(const char* name, BenchmarkBody body, std::size_t count, int largeIterations, int repetitions) {
    benchmark::internal::Benchmark* registered =
        benchmark::RegisterBenchmark(name, [body, count](benchmark::State& state) { body(state, datasets.at(count)); });
    registered->Arg(static_cast<std::int64_t>(count))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(repetitions);
    if (count >= 100'000)
        registered->Iterations(largeIterations);
}

// Each size's variants follow each other, so that the pairs to compare sit side by side.
void RegisterAll() {
    for (std::size_t count : kSizes) {
        Register("BM_Load/ours", LoadOurs, count, 3, 5);
        Register("BM_Load/pugixml", LoadPugixml, count, 3, 5);
    }
    for (std::size_t count : kSizes) {
        Register("BM_Save/ours", SaveOurs, count, 2, 5);
        Register("BM_Save/ours_in_memory", SaveOursInMemory, count, 2, 5);
        Register("BM_Save/pugixml", SavePugixml, count, 2, 5);
        Register("BM_Save/pugixml_fsync", SavePugixmlSynced, count, 2, 5);
    }
    for (std::size_t count : kSizes) {
        Register("BM_Update/ours", UpdateOurs, count, 1, 3);
        Register("BM_Update/ours_existing", UpdateOursExisting, count, 1, 3);
        Register("BM_Update/ours_in_memory", UpdateOursInMemory, count, 1, 3);
        Register("BM_Update/zlib", UpdateZlib, count, 1, 3);
    }
}

// --- Data -------------------------------------------------------------------------------------

void GenerateDatasets(const fs::path& benchRoot) {
    for (std::size_t count : kSizes) {
        const auto started = std::chrono::steady_clock::now();
        Dataset& data = datasets[count];
        data.count = count;
        data.folder = benchRoot / ("games-" + std::to_string(count));
        data.oursSaveFolder = benchRoot / ("save-ours-" + std::to_string(count));
        data.pugixmlSaveFile = benchRoot / ("save-pugixml-" + std::to_string(count) + ".xml");
        data.updateFolder = benchRoot / ("updates-" + std::to_string(count));
        fs::create_directories(data.folder);
        fs::create_directories(data.oursSaveFolder);
        data.databaseFile = data.folder / "Vantrel.xml";
        data.games = vantrel::bench::GenerateGames(count);
        if (auto saved = XmlDatabase::Save(data.databaseFile, data.games); !saved) {
            std::fprintf(stderr, "Cannot write %s: %s\n", data.databaseFile.c_str(), saved.error().message.c_str());
            std::exit(1);
        }
        data.fileSize = fs::file_size(data.databaseFile);
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("Generated %zu games: %s, %.1f MB (%.0f bytes a game) in %.1f s\n", count,
                    data.databaseFile.c_str(), static_cast<double>(data.fileSize) / 1e6,
                    static_cast<double>(data.fileSize) / static_cast<double>(count), seconds);
    }
    std::fflush(stdout);
}

// --- Ratios -----------------------------------------------------------------------------------

// Each of ours over its baseline at every size, and how every benchmark grows from 10,000 games to
// 100,000.
RatioReporter Reporter() {
    const auto ratio = [](const std::string& family, const std::string& ours, const std::string& baseline,
                          std::size_t count, double target) {
        const std::string games = std::to_string(count);
        return RatioReporter::Ratio{family + " " + ours + " / " + baseline + " at " + games,
                                    "BM_" + family + "/" + ours + "/" + games,
                                    "BM_" + family + "/" + baseline + "/" + games, target};
    };
    std::vector<RatioReporter::Ratio> ratios;
    for (std::size_t count : kSizes) {
        ratios.push_back(ratio("Load", "ours", "pugixml", count, 1.5));
        ratios.push_back(ratio("Save", "ours", "pugixml", count, 2.0));
        ratios.push_back(ratio("Save", "ours_in_memory", "pugixml", count, 0));
        ratios.push_back(ratio("Save", "ours", "pugixml_fsync", count, 0));
        ratios.push_back(ratio("Update", "ours", "zlib", count, count == 10'000 ? 1.3 : 0));
        ratios.push_back(ratio("Update", "ours_existing", "zlib", count, count == 10'000 ? 1.3 : 0));
        ratios.push_back(ratio("Update", "ours_in_memory", "zlib", count, 0));
    }
    return RatioReporter(std::move(ratios),
                         {{"Growth from 10,000 to 100,000 games (linear is 10x)", "10000", "100000", 12.0}});
}

// Fixes the allocator's thresholds, which glibc otherwise moves as large blocks come and go, so that
// whether a repetition finds its memory still mapped would depend on the benchmarks run before it.
// They are fixed where glibc's own would settle during a long run (its largest threshold for
// mappings of their own, twice that for trimming), so that a block freed and taken again within a
// repetition, such as a compressor's state for every file, is not mapped afresh each time.
void FixAllocatorThresholds() {
    constexpr int kOwnMappingFrom = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    mallopt(M_TRIM_THRESHOLD, 2 * kOwnMappingFrom);
}

} // namespace

int main(int argc, char** argv) {
    FixAllocatorThresholds();
    const bool console = RatioReporter::UsesConsoleFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const vantrel::test::TempDir benchRoot("vantrel-bench");
    GenerateDatasets(benchRoot.Path());
    RegisterAll();
    const int status = RatioReporter::RunBenchmarks(console, Reporter());
    benchmark::Shutdown();
    datasets.clear();
    return status;
}
