// Benchmarks of the game lists with 100,000 games, against loading the same games:
//   BM_Lists/load                 Tmain::LoadDatabase of the database file
//   BM_Lists/fill_and_title_sort  filling a list and ordering it by title, as after start-up
//   BM_Lists/resort               ordering the filled list by another column (the developer)
//   BM_Lists/narrow               narrowing the list by a typed word
// Targets: fill and sort at most 0.5 x the load, re-sorting at most 0.3 x, narrowing at most 0.2 x.

#include "GameGenerator.h"
#include "RatioReporter.h"
#include "core/app/Tmain.h"
#include "core/database/XmlDatabase.h"
#include "gui/components/GameListView.h"
#include "support/TempDir.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace vantrel::bench {
namespace {

constexpr std::size_t kGames = 100000;

struct Catalogue {
    test::TempDir folder{"vantrel-lists"};
    TGameList games;

    Catalogue() {
        games = GenerateGames(kGames);
        if (!XmlDatabase::Save(folder / "Vantrel.xml", games))
            throw std::runtime_error("cannot write the database");
    }
};

Catalogue& Games() {
    static Catalogue catalogue;
    return catalogue;
}

void BM_Load(benchmark::State& state) {
    Tmain main(Games().folder.Path(), {});
    for (auto _ : state) {
        TGameList games;
        if (!main.LoadDatabase(games, Games().folder / "Vantrel.xml"))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(games.Size());
    }
}
BENCHMARK(BM_Load)->Name("BM_Lists/load")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FillAndSort(benchmark::State& state) {
    GameListView list;
    for (auto _ : state) {
        list.Rows().Fill(Games().games);
        list.ShowCountAndSortByTitle(QStringLiteral("Titles"));
        benchmark::DoNotOptimize(list.Order().rowCount());
    }
}
BENCHMARK(BM_FillAndSort)->Name("BM_Lists/fill_and_title_sort")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Resort(benchmark::State& state) {
    GameListView list;
    list.Rows().Fill(Games().games);
    list.ShowCountAndSortByTitle(QStringLiteral("Titles"));
    int column = 5;
    for (auto _ : state) {
        list.sortByColumn(column, Qt::AscendingOrder);
        column = column == 5 ? 2 : 5;
        benchmark::DoNotOptimize(list.Order().rowCount());
    }
}
BENCHMARK(BM_Resort)->Name("BM_Lists/resort")->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_Narrow(benchmark::State& state) {
    GameListView list;
    list.Rows().Fill(Games().games);
    list.ShowCountAndSortByTitle(QStringLiteral("Titles"));
    for (auto _ : state) {
        list.Order().SetFilterWord(QStringLiteral("storm"));
        benchmark::DoNotOptimize(list.Order().rowCount());
        state.PauseTiming();
        list.Order().SetFilterWord(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Narrow)->Name("BM_Lists/narrow")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace vantrel::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    using vantrel::bench::RatioReporter;
    const bool console = RatioReporter::UsesConsoleFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    int status = 0;
    if (console) {
        RatioReporter reporter({
            {"fill_and_title_sort / load", "BM_Lists/fill_and_title_sort", "BM_Lists/load", 0.5},
            {"resort / load", "BM_Lists/resort", "BM_Lists/load", 0.3},
            {"narrow / load", "BM_Lists/narrow", "BM_Lists/load", 0.2},
        });
        benchmark::RunSpecifiedBenchmarks(&reporter);
        status = reporter.ExitStatus();
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return status;
}
