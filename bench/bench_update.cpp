// Benchmarks of talking to the web service:
//   BM_PageScan/N            the page fetcher's tag scan of an N-byte page (linear in N)
//   BM_UpdateAnalysis/N      an automatic update whose N-entry index matches N local games, all
//                            current: downloading, decompressing and analysing the index
//   BM_Update/ours/1000      updating an empty folder with 1,000 games from vantrel-service on
//                            loopback (pause 0), against
//   BM_Update/curl/1000      fetching the same addresses in a plain loop over one libcurl handle, kept
//                            for every request so that its connection is reused
// The program prints the ratios after the table.

#include "GameGenerator.h"
#include "RatioReporter.h"
#include "core/database/MediaPaths.h"
#include "core/database/XmlDatabase.h"
#include "core/net/CurlTransport.h"
#include "core/publishing/UpdateFileBuilder.h"
#include "core/support/FileIo.h"
#include "core/support/Gzip.h"
#include "core/update/AutomaticUpdate.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdio>
#include <curl/curl.h>
#include <map>
#include <optional>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vantrel::bench {
namespace {

// Every callback does nothing, and Wait returns at once, so the pauses an update asks for and any
// progress display cost no time in the measurement.
class SilentProgress : public SessionProgress {
public:
    void SetCaption(const std::string&) override {}
    void SetProgressText(const std::string&) override {}
    void SetBar(int, int) override {}
    void ProcessEvents() override {}
    void Wait(std::chrono::milliseconds) override {}
};

// A service in memory, for measuring the update's own work without a network.
class MemoryTransport : public WebTransport {
public:
    // A path with no body still gets a file, an empty one; the result only says whether writing it
    // worked, and the size limit is ignored.
    bool DownloadToFile(const std::string& url, const std::filesystem::path& path, std::uintmax_t) override {
        const auto found = bodies.find(url);
        return WriteFileAtomically(path, found == bodies.end() ? std::string() : found->second).has_value();
    }
    // An unknown address gives no answer, unlike DownloadToFile, and the size limit is ignored
    // here too.
    std::optional<std::string> Fetch(const std::string& url, std::size_t) override {
        const auto found = bodies.find(url);
        return found == bodies.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    // Keyed by the full address, exactly as the endpoints build it, so bodies must be filled
    // before the update runs.
    std::map<std::string, std::string> bodies;
};

// A page of tags, links, pictures and text, with line breaks.
std::string MakePage(std::size_t size) {
    // A fixed seed gives the same sequence of pieces on every run, so a page depends only on its
    // size.
    std::mt19937 random(7);
    std::string page;
    // Each piece is well under 200 bytes, so the last one, which may pass the size, fits without
    // growing the string again.
    page.reserve(size + 200);
    while (page.size() < size) {
        switch (random() % 4) {
        case 0:
            page += "<a href=\"/game.php?id=" + std::to_string(random()) + "\">A game title</a>\r\n";
            break;
        case 1:
            page += "<img src=\"/pictures/" + std::to_string(random()) + ".jpg\" alt=\"box\">";
            break;
        case 2:
            page += "<p class=\"review\">Some words about the game, and then some more.</p>\n";
            break;
        default:
            page += "<td>" + std::to_string(random() % 100) + "</td>";
        }
    }
    // Cuts the final piece so the page is exactly size bytes, possibly mid-tag; SetBytesProcessed
    // below relies on this.
    page.resize(size);
    return page;
}

void BM_PageScan(benchmark::State& state) {
    const std::string page = MakePage(static_cast<std::size_t>(state.range(0)));
    // An empty transport, there only because the parser needs one to be built.
    MemoryTransport none;
    TKeelWebParser parser(none);
    std::size_t events = 0;
    // The callbacks only count, so the time is the scan's own work and not what a listener does
    // with each event.
    parser.OnTag = [&](std::string_view, int) { ++events; };
    parser.OnLinkTag = [&](std::string_view, int) { ++events; };
    parser.OnImageTag = [&](std::string_view, int) { ++events; };
    parser.OnText = [&](std::string_view, int) { ++events; };
    for (auto _ : state) {
        parser.Scan(page);
        benchmark::DoNotOptimize(parser.FullText());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
// 1 << 20 and 10 << 20 are 1048576 and 10485760, the names main's ratio looks up.
BENCHMARK(BM_PageScan)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_UpdateAnalysis(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    // Update numbers have 16 bits, so a large catalogue repeats some; with one revision for every
    // game, each entry still finds its game current and nothing is to be fetched.
    TGameList games;
    // Each copy gets revision "1", which makes every index entry match its local game as current.
    for (const TGame& generated : GenerateGames(count)) {
        TGame game = generated;
        game.n = "1";
        games.Append(std::move(game));
    }
    const ServiceEndpoints endpoints("http://memory");
    MemoryTransport service;
    // Only the gzip-compressed index is served, built from the same games the catalogue holds, so
    // every entry finds its game.
    service.bodies[endpoints.UpdateIndex()] = gzip::Compress(UpdateFileBuilder::BuildIndex(games).Serialize());
    TKeelWebParser parser(service);
    SilentProgress progress;
    const test::TempDir folder("vantrel-analysis");
    Tmain main(folder.Path(), {});
    main.AddDefaultMessages();
    for (auto _ : state) {
        state.PauseTiming();
        // The catalogue is copied back before each run, untimed, so every run starts from the same
        // games whatever the last run did to them.
        main.Games = games;
        state.ResumeTiming();
        const auto report =
            AutomaticUpdate(main, service, parser, endpoints, progress, std::chrono::milliseconds(0)).Run();
        // Guards the measurement: a run that found games to fetch, or read a different number of
        // entries, would time other work.
        if (report.gamesToFetch != 0 || report.indexEntries != count)
            state.SkipWithError("the analysis found work where there is none");
    }
}
BENCHMARK(BM_UpdateAnalysis)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// vantrel-service on a free loopback port, serving a publication of count games.
class ServiceFixture {
public:
    // Writes an update file and front and back thumbnails for each game, then the index, and only
    // then starts the service, so it serves a complete tree.
    explicit ServiceFixture(std::size_t count) {
        const TGameList games = GenerateGames(count);
        std::filesystem::create_directories(root_ / "data");
        std::filesystem::create_directories(root_ / "thumbnails/front");
        std::filesystem::create_directories(root_ / "thumbnails/back");
        // Every thumbnail gets this same 4,002-byte body.
        const std::string picture = "\xFF\xD8" + std::string(4000, 'j');
        for (const TGame& game : games) {
            // ids and numbers keep the order of the generated games; ids.size() is how the
            // benchmarks learn the catalogue's size.
            ids.push_back(game.l);
            numbers.push_back(game.m);
            Write(root_ / "data" / (game.l + ".upd"), UpdateFileBuilder::UpdateFileBytes(game));
            Write(root_ / "thumbnails/front" / (game.l + ".jpg"), picture);
            Write(root_ / "thumbnails/back" / (game.l + ".jpg"), picture);
        }
        Write(root_ / "updates.vtl", gzip::Compress(UpdateFileBuilder::BuildIndex(games).Serialize()));
        Start();
    }

    // The body runs before root_ is destroyed, so the service is stopped and reaped before its
    // folder is removed.
    ~ServiceFixture() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        std::fclose(output_);
    }

    std::string url;
    std::vector<std::string> ids;
    std::vector<std::string> numbers;

private:
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        if (!WriteFileAtomically(path, bytes))
            throw std::runtime_error("cannot write " + path.string());
    }

    // The child writes into the pipe as its standard output; closing the parent's write end leaves
    // the child as the only writer.
    void Start() {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const std::string rootText = root_.Path().string();
        // Port 0 leaves the choice of a free port to the service, which reports it on its first
        // line.
        const char* arguments[] = {VANTREL_SERVICE_PATH, "--root", rootText.c_str(), "--port", "0", nullptr};
        if (posix_spawn(&pid_, VANTREL_SERVICE_PATH, &actions, nullptr, const_cast<char**>(arguments), environ) != 0)
            throw std::runtime_error("cannot start vantrel-service");
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        output_ = ::fdopen(pipeEnds[0], "r");
        char line[256] = {};
        // Blocks until the service prints its first line, at most 255 characters of it.
        if (std::fgets(line, sizeof line, output_) == nullptr)
            throw std::runtime_error("vantrel-service printed nothing");
        const std::string text = line;
        // The port is the number after the last colon: a line ending in ":43121\n" gives 43121, as
        // stoi stops at the newline.
        url = "http://127.0.0.1:" + std::to_string(std::stoi(text.substr(text.rfind(':') + 1)));
    }

    test::TempDir root_{"vantrel-bench-root"};
    pid_t pid_ = 0;
    std::FILE* output_ = nullptr;
};

// Built on the first call with 1,000 games and shared by both update benchmarks, so the service
// starts once per program.
ServiceFixture& Service() {
    static ServiceFixture service(1000);
    return service;
}

CurlTransport::Options Options(const char* agent) {
    return CurlTransport::Options{agent, 30000, 60000};
}

void BM_Update_ours(benchmark::State& state) {
    ServiceFixture& service = Service();
    const ServiceEndpoints endpoints(service.url);
    // Two transports: update files under the agent "Vantrel", pages under the parser's own agent,
    // as the update uses them.
    CurlTransport downloads(Options("Vantrel"));
    CurlTransport pages(Options(TKeelWebParser::kUserAgent));
    TKeelWebParser parser(pages);
    SilentProgress progress;
    for (auto _ : state) {
        // The folder and Tmain are made untimed; the inner block ends while timing is paused, so
        // removing the folder is not counted either.
        state.PauseTiming();
        {
            const test::TempDir folder("vantrel-update");
            Tmain main(folder.Path(), {});
            main.AddDefaultMessages();
            state.ResumeTiming();
            const auto report =
                AutomaticUpdate(main, downloads, parser, endpoints, progress, std::chrono::milliseconds(0)).Run();
            state.PauseTiming();
            // Every one of the service's 1,000 games must have been added, or the time is not a
            // full update.
            if (report.gamesAdded != service.ids.size())
                state.SkipWithError("not every game arrived");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Update_ours)->Name("BM_Update/ours/1000")->Unit(benchmark::kMillisecond)->Iterations(3);

// The best a simple client does: one libcurl handle for every request, so that its connection is
// reused, each answer into memory or straight into a file with libcurl's own writer.
class PlainCurl {
public:
    PlainCurl()
        : curl_(curl_easy_init()) {
        if (curl_ == nullptr)
            throw std::runtime_error("libcurl handle unavailable");
    }
    ~PlainCurl() { curl_easy_cleanup(curl_); }
    PlainCurl(const PlainCurl&) = delete;
    PlainCurl& operator=(const PlainCurl&) = delete;

    // Options stay on the handle between calls, so each call sets its writer and target again.
    std::string Fetch(const std::string& url) {
        std::string body;
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Append);
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &body);
        Perform();
        return body;
    }

    void Download(const std::string& url, const std::filesystem::path& path) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            throw std::runtime_error("cannot create " + path.string());
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        // A null write function makes libcurl write with fwrite into the FILE given as write data,
        // undoing Fetch's Append.
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, nullptr);
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, file);
        Perform();
        std::fclose(file);
    }

private:
    // Returning the full byte count tells libcurl all was taken; any other count would abort the
    // transfer.
    static size_t Append(char* data, size_t size, size_t count, void* body) {
        static_cast<std::string*>(body)->append(data, size * count);
        return size * count;
    }

    // Any result but CURLE_OK throws, which ends the benchmark run.
    void Perform() {
        if (curl_easy_perform(curl_) != CURLE_OK)
            throw std::runtime_error("a plain transfer failed");
    }

    CURL* curl_;
};

// The same requests in a plain loop: the id of each number, each update file, both pictures of the
// games whose revision is even (the front alone otherwise, as the update asks for it).
void BM_Update_curl(benchmark::State& state) {
    ServiceFixture& service = Service();
    const ServiceEndpoints endpoints(service.url);
    // Only the count is taken from the service; the games give each request's id, number and
    // revision.
    const TGameList games = GenerateGames(service.ids.size());
    PlainCurl curl;
    std::optional<test::TempDir> folder;
    for (auto _ : state) {
        state.PauseTiming();
        folder.emplace("vantrel-curl");
        state.ResumeTiming();
        // The index first, then three or four requests per game, all over the one handle.
        curl.Download(endpoints.UpdateIndex(), *folder / "updates.vtl");
        for (std::size_t i = 0; i < games.Size(); ++i) {
            const TGame& game = games[i];
            benchmark::DoNotOptimize(curl.Fetch(endpoints.GetUpdate(game.m)));
            curl.Download(endpoints.UpdateFile(game.l), *folder / (game.l + ".upd"));
            // A revision of "4" adds the back picture, four requests for that game; "3" leaves
            // three.
            if (std::stoi(game.n) % 2 == 0)
                curl.Download(endpoints.Thumbnail("back", game.l), *folder / (game.l + ".back"));
            curl.Download(endpoints.Thumbnail("front", game.l), *folder / (game.l + ".front"));
        }
        state.PauseTiming();
        // Removing the downloaded files is kept out of the timing, as making the folder was.
        folder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Update_curl)->Name("BM_Update/curl/1000")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace vantrel::bench

int main(int argc, char** argv) {
    using vantrel::bench::RatioReporter;
    // Checked before Initialize, which takes the benchmark flags it knows out of argv.
    const bool console = RatioReporter::UsesConsoleFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Each ratio is the first name's time over the second's against its limit: 10 MB at most 12 x
    // 1 MB, ours at most 1.2 x plain curl.
    const int status = RatioReporter::RunBenchmarks(
        console,
        RatioReporter({
            {"PageScan 10 MB / 1 MB", "BM_PageScan/10485760", "BM_PageScan/1048576", 12},
            {"UpdateAnalysis 100,000 / 10,000 games", "BM_UpdateAnalysis/100000", "BM_UpdateAnalysis/10000", 12},
            {"Update ours / curl at 1000", "BM_Update/ours/1000", "BM_Update/curl/1000", 1.2},
        }));
    benchmark::Shutdown();
    return status;
}
