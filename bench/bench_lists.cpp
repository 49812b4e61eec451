// Benchmarks of the game lists with 10,000 and 100,000 games, against loading the same games:
//   BM_Lists/load/N         Tmain::LoadDatabase of the database file into a new game list
//   BM_Lists/fresh_fill/N   a new list filled and ordered by title, as start-up makes it
//   BM_Lists/resort/N       ordering the filled list by another column (developer, then release)
//   BM_Lists/narrow/N       typing a word into the filter of the full list; it keeps about a tenth
//   BM_Lists/clear/N        clearing that word, which brings every row back
// Targets at 100,000 games: the fresh fill at most 0.5 x the load, re-sorting at most 0.2 x,
// narrowing at most 0.1 x; each at most 12 x its time at 10,000 games, as n log n grows.

#include "GameGenerator.h"
#include "RatioReporter.h"
#include "core/app/Tmain.h"
#include "core/database/XmlDatabase.h"
#include "gui/components/GameListView.h"
#include "support/TempDir.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <sys/resource.h>

namespace vantrel::bench {
namespace {

constexpr std::int64_t kSmall = 10000;
constexpr std::int64_t kLarge = 100000;
// Matches the genre "Puzzle", one of ten genres, and no other generated text.
const QString kNarrowingWord = QStringLiteral("puzzle");

struct Catalogue {
    test::TempDir folder{"vantrel-lists"};
    TGameList games;

    explicit Catalogue(std::size_t count) {
        games = GenerateGames(count);
        if (!XmlDatabase::Save(folder / "Vantrel.xml", games))
            throw std::runtime_error("cannot write the database");
    }
};

Catalogue& Games(std::int64_t count) {
    static std::map<std::int64_t, std::unique_ptr<Catalogue>> catalogues;
    auto& catalogue = catalogues[count];
    if (!catalogue)
        catalogue = std::make_unique<Catalogue>(static_cast<std::size_t>(count));
    return *catalogue;
}

std::unique_ptr<GameListView> FilledList(std::int64_t count) {
    auto list = std::make_unique<GameListView>();
    list->Rows().Fill(Games(count).games);
    list->ShowCountAndSortByTitle(QStringLiteral("Titles"));
    return list;
}

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Each load fills a new game list, and the list goes untimed, as the fill's lists do. Both sides
// hand the memory they free back to the system between runs, so that every run touches fresh
// pages as start-up does, whatever the size; the faults column shows how many a run took.
void BM_Load(benchmark::State& state) {
    Catalogue& catalogue = Games(state.range(0));
    Tmain main(catalogue.folder.Path(), {});
    long faults = 0;
    for (auto _ : state) {
        const long before = MinorFaults();
        auto games = std::make_unique<TGameList>();
        if (!main.LoadDatabase(*games, catalogue.folder / "Vantrel.xml"))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(games->Size());
        faults += MinorFaults() - before;
        state.PauseTiming();
        games.reset();
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.counters["faults"] = benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Load)->Name("BM_Lists/load")->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FreshFill(benchmark::State& state) {
    Games(state.range(0));
    long faults = 0;
    for (auto _ : state) {
        const long before = MinorFaults();
        auto list = FilledList(state.range(0));
        benchmark::DoNotOptimize(list->Order().rowCount());
        faults += MinorFaults() - before;
        state.PauseTiming();
        list.reset();
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.counters["faults"] = benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FreshFill)->Name("BM_Lists/fresh_fill")->Arg(kSmall)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FreshFill)->Name("BM_Lists/fresh_fill")->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Resort(benchmark::State& state) {
    const auto list = FilledList(state.range(0));
    int column = 5;
    for (auto _ : state) {
        list->sortByColumn(column, Qt::AscendingOrder);
        column = column == 5 ? 2 : 5;
        benchmark::DoNotOptimize(list->Order().rowCount());
    }
}
BENCHMARK(BM_Resort)->Name("BM_Lists/resort")->Arg(kSmall)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_Resort)->Name("BM_Lists/resort")->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_Narrow(benchmark::State& state) {
    const auto list = FilledList(state.range(0));
    int shown = 0;
    for (auto _ : state) {
        list->Order().SetFilterWord(kNarrowingWord);
        shown = list->Order().rowCount();
        state.PauseTiming();
        list->Order().SetFilterWord(QString());
        state.ResumeTiming();
    }
    state.counters["shown"] = shown;
    state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Narrow)->Name("BM_Lists/narrow")->Arg(kSmall)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_Narrow)->Name("BM_Lists/narrow")->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Clear(benchmark::State& state) {
    const auto list = FilledList(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        list->Order().SetFilterWord(kNarrowingWord);
        state.ResumeTiming();
        list->Order().SetFilterWord(QString());
        benchmark::DoNotOptimize(list->Order().rowCount());
    }
}
BENCHMARK(BM_Clear)->Name("BM_Lists/clear")->Arg(kSmall)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_Clear)->Name("BM_Lists/clear")->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace vantrel::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    using vantrel::bench::RatioReporter;
    const bool console = RatioReporter::UsesConsoleFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int status = RatioReporter::RunBenchmarks(
        console, RatioReporter(
                     {
                         {"fresh_fill / load", "BM_Lists/fresh_fill/100000", "BM_Lists/load/100000", 0.5},
                         {"resort / load", "BM_Lists/resort/100000", "BM_Lists/load/100000", 0.2},
                         {"narrow / load", "BM_Lists/narrow/100000", "BM_Lists/load/100000", 0.1},
                         {"clear / load", "BM_Lists/clear/100000", "BM_Lists/load/100000", 0},
                     },
                     {{"Growth from 10,000 to 100,000 games", "10000", "100000", 12}}));
    benchmark::Shutdown();
    return status;
}
