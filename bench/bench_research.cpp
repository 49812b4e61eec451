// Scanning a review page for the research tool, at 1 MB and 10 MB:
//   BM_Scan/N  ReviewPageScanner::ScanPage over N MB of table markup with links, pictures and
//              no-break spaces, as the review site writes its pages
// Target: 10 MB at most 12 x 1 MB, so that the scan stays linear in the page's size.

#include "RatioReporter.h"
#include "core/research/ReviewPageScanner.h"

#include <benchmark/benchmark.h>
#include <string>

namespace vantrel::bench {
namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

// One row of a review page's tables, numbered so that no two rows are alike.
std::string Row(int number) {
    const std::string n = std::to_string(number);
    return "<tr class=\"row\"><td><a href=\"/pc/game" + n + "/review.html\">Game&nbsp;" + n +
           "</a></td>\r\n<td><img src=\"/images/box" + n + "_thumb.jpg\" alt=\"box\"></td><td>Publisher:&nbsp;" +
           "Tidewater Games</td><td>Players:&nbsp;1-4</td></tr>\r\n";
}

std::string Page(std::size_t megabytes) {
    std::string page = "<html><head><title>Review</title></head><body><table>\r\n";
    for (int number = 0; page.size() < megabytes * kMegabyte; ++number)
        page += Row(number);
    return page + "</table></body></html>\r\n";
}

void BM_Scan(benchmark::State& state) {
    const std::string page = Page(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        ScannedPage scanned = ReviewPageScanner::ScanPage(page);
        benchmark::DoNotOptimize(scanned.text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(BM_Scan)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

} // namespace
} // namespace vantrel::bench

int main(int argc, char** argv) {
    using vantrel::bench::RatioReporter;
    const bool console = RatioReporter::UsesConsoleFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int status = RatioReporter::RunBenchmarks(console, RatioReporter({}, {{"10 MB over 1 MB", "1", "10", 12.0}}));
    benchmark::Shutdown();
    return status;
}
