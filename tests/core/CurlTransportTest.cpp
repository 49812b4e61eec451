/*
 * Exercises CurlTransport against servers on loopback. LoopbackServer runs a cpp-httplib server on
 * its own thread, with routes that answer normally, fail, stall, stream without end or trickle,
 * and it records each request's count, client port and headers under one mutex. HangUpServer drops
 * a connection after reading it, and ClosedPort yields a port where connecting is refused. The
 * tests cover downloads to a file, fetches into memory and posts with progress. They check the
 * size, stall and transfer-time limits, how libcurl failures map onto failure kinds, and that one
 * transport reuses one kept connection while a concurrent transfer or a copy opens another.
 */
#include "core/net/CurlTransport.h"

#include "support/TempDir.h"

#include <atomic>
#include <chrono>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace vantrel {
namespace {

// A small HTTP server on loopback for one test.
class LoopbackServer {
public:
    LoopbackServer() {
        // The size in the path is parsed with std::stoul, so /bytes/300000 answers with 300000 'b'
        // bytes and /bytes/0 with an empty body.
        server.Get("/bytes/(\\d+)", [this](const httplib::Request& request, httplib::Response& response) {
            Remember(request);
            response.set_content(std::string(std::stoul(request.matches[1]), 'b'), "application/octet-stream");
        });
        server.Get("/missing", [this](const httplib::Request& request, httplib::Response& response) {
            Remember(request);
            // A 404 that carries a body lets the tests show that Fetch returns error pages too,
            // not only successful answers.
            response.status = 404;
            response.set_content("<html><body>Not here</body></html>", "text/html");
        });
        server.Get("/stall", [this](const httplib::Request& request, httplib::Response& response) {
            Remember(request);
            // The answer starts and then nothing more comes.
            response.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink&) {
                // The provider blocks until the destructor sets stopping, then returns false to
                // end the stream, so the client gets an answer that has begun but brings no data.
                while (!stopping)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return false;
            });
        });
        // An answer without end, sent as fast as it is taken.
        server.Get("/endless", [this](const httplib::Request& request, httplib::Response& response) {
            Remember(request);
            response.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
                // 64 KiB per call until stopping or a failed write, so a limit of 1 << 20 bytes is
                // passed after 16 blocks.
                const std::string block(64 * 1024, 'e');
                return !stopping && sink.write(block.data(), block.size());
            });
        });
        // Two bytes a second, forever: never stalled, never done.
        server.Get("/trickle", [this](const httplib::Request& request, httplib::Response& response) {
            Remember(request);
            response.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                // One byte every 500 ms: a transfer time of 1500 ms lets through about three
                // bytes, and the tests allow up to four.
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                return !stopping && sink.write("t", 1);
            });
        });
        // A header far beyond what any client takes.
        server.Get("/huge-header", [](const httplib::Request&, httplib::Response& response) {
            // This route skips Remember, so it adds nothing to the request count or the recorded
            // headers.
            response.set_header("X-Filler", std::string(300 * 1024, 'h'));
            response.set_content("1", "text/plain");
        });
        server.Post("/report", [this](const httplib::Request& request, httplib::Response& response) {
            Remember(request);
            // The posted fields are written under the same mutex as Remember's counters.
            std::lock_guard lock(mutex);
            postedBody = request.body;
            postedType = request.get_header_value("Content-Type");
            postedCookie = request.get_header_value("Cookie");
            response.set_content("@", "text/plain");
        });
        // /refused answers 500 with a body; a post reports that as HttpError and still returns the
        // body.
        server.Post("/refused", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("broken", "text/plain");
        });
        // The POST form of /stall records nothing, so stalled posts never count in Requests.
        server.Post("/stall", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink&) {
                while (!stopping)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return false;
            });
        });
        // As many requests on one connection as a usual web server takes.
        server.set_keep_alive_max_count(100);
        // bind_to_any_port picks a free loopback port before the listening thread starts, so Url
        // is valid as soon as the constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waiting until the server runs keeps the first request of a test from being refused.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LoopbackServer() {
        // stopping must be set before stop, so that the stalled and streaming providers return and
        // the listening thread can be joined.
        stopping = true;
        server.stop();
        thread.join();
    }

    int Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }

    // Counts distinct client ports, which equals the number of connections as long as no port is
    // reused within one test.
    std::size_t Connections() {
        std::lock_guard lock(mutex);
        return clientPorts.size();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Each recording handler calls this while serving, so userAgent and cacheControl hold the
    // values of the latest recorded request.
    void Remember(const httplib::Request& request) {
        std::lock_guard lock(mutex);
        ++requests;
        // Each connection comes from a port of its own.
        clientPorts.insert(request.remote_port);
        userAgent = request.get_header_value("User-Agent");
        cacheControl = request.get_header_value("Cache-Control");
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    // Atomic because the stream providers read it on server threads while the destructor writes
    // it.
    std::atomic<bool> stopping = false;
    std::mutex mutex;
    int requests = 0;
    std::set<int> clientPorts;
    std::string userAgent;
    std::string cacheControl;
    std::string postedBody;
    std::string postedType;
    std::string postedCookie;
};

// A server on loopback that accepts one connection and closes it without a word.
class HangUpServer {
public:
    // Binding to port 0 lets the kernel choose a free port, which getsockname then reads back.
    HangUpServer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        ::listen(listener, 1);
        port = ntohs(address.sin_port);
        thread = std::thread([this] {
            // Serves one connection only: it reads what the client sent, then closes without an
            // answer, which the client sees as a lost connection.
            const int connection = ::accept(listener, nullptr, nullptr);
            char buffer[4096];
            [[maybe_unused]] const auto read = ::recv(connection, buffer, sizeof buffer, 0);
            ::close(connection);
        });
    }
    // The join waits until the one expected connection has been accepted and closed.
    ~HangUpServer() {
        thread.join();
        ::close(listener);
    }

    int listener = -1;
    int port = 0;
    std::thread thread;
};

// 1 GiB, passed where a test does not check the size limit.
constexpr std::size_t kAnySize = std::size_t{1} << 30;

// A port on loopback that nothing listens on: bound once to learn a free number, then closed.
int ClosedPort() {
    // Port 0 makes the kernel choose an unused port; once the socket is closed, a connect to that
    // port is refused.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

class CurlTransportTest : public ::testing::Test {
protected:
    LoopbackServer server;
    test::TempDir dir;
    // Each test's transfers all go through this one transport, so its kept connection carries over
    // from call to call.
    CurlTransport transport{{"Vantrel", 2000, 1000}};
};

TEST_F(CurlTransportTest, DownloadsStoreTheBodyByteForByte) {
    // Sizes on both sides of 1024, plus empty and 300000-byte bodies, cover the boundary and large
    // answers.
    for (const int size : {0, 1, 1023, 1024, 1025, 300000}) {
        ASSERT_TRUE(transport.DownloadToFile(server.Url("/bytes/" + std::to_string(size)), dir / "file", kAnySize));
        EXPECT_EQ(dir.Read("file"), std::string(static_cast<size_t>(size), 'b')) << size;
    }
    EXPECT_EQ(server.userAgent, "Vantrel");
    // Each request asks for no-cache.
    EXPECT_EQ(server.cacheControl, "no-cache");
}

TEST_F(CurlTransportTest, ALargerOldFileIsReplacedAndEveryRequestReachesTheServer) {
    // The 5000-byte old file is longer than the 10 bytes the server sends, so a leftover tail
    // would show if the file were not truncated.
    dir.Write("file", std::string(5000, 'o'));
    ASSERT_TRUE(transport.DownloadToFile(server.Url("/bytes/10"), dir / "file", kAnySize));
    ASSERT_TRUE(transport.DownloadToFile(server.Url("/bytes/10"), dir / "file", kAnySize));
    EXPECT_EQ(dir.Read("file"), std::string(10, 'b'));
    // Two recorded requests show the second download was not served from a cache.
    EXPECT_EQ(server.requests, 2);
}

TEST_F(CurlTransportTest, AnUnreachableServerGivesAnEmptyFile) {
    dir.Write("file", "old");
    // A refused connection still counts as success for DownloadToFile and empties the old file,
    // while Fetch gives no value.
    EXPECT_TRUE(
        transport.DownloadToFile("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", dir / "file", kAnySize));
    EXPECT_EQ(dir.Read("file"), "");
    EXPECT_FALSE(transport.Fetch("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", kAnySize).has_value());
}

TEST_F(CurlTransportTest, ATargetThatCannotBeWrittenFails) {
    // A target in a missing folder, or a target that is itself a folder, gives false.
    EXPECT_FALSE(transport.DownloadToFile(server.Url("/bytes/10"), dir / "missing-folder" / "file", kAnySize));
    std::filesystem::create_directories(dir / "a-folder");
    EXPECT_FALSE(transport.DownloadToFile(server.Url("/bytes/10"), dir / "a-folder", kAnySize));
}

TEST_F(CurlTransportTest, AStalledServerIsGivenUpOnWithWhatArrived) {
    const auto started = std::chrono::steady_clock::now();
    dir.Write("file", "old");
    // The stall route sends its headers, then nothing more; DownloadToFile still succeeds and
    // leaves an empty file in place of "old".
    ASSERT_TRUE(transport.DownloadToFile(server.Url("/stall"), dir / "file", kAnySize));
    EXPECT_EQ(dir.Read("file"), "");
    const auto fetched = transport.Fetch(server.Url("/stall"), kAnySize);
    ASSERT_TRUE(fetched.has_value()) << "the answer had begun";
    EXPECT_EQ(*fetched, "");
    // Both transfers must end by the transport's stall limit, well within 30 seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30)) << "no endless wait";
}

TEST_F(CurlTransportTest, FetchReadsErrorPagesToo) {
    // A second transport with another name shows that the user agent comes from the configuration
    // passed in.
    CurlTransport pages({"keel_agent", 2000, 1000});
    const auto page = pages.Fetch(server.Url("/missing"), kAnySize);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(*page, "<html><body>Not here</body></html>");
    EXPECT_EQ(server.userAgent, "keel_agent");
}

TEST_F(CurlTransportTest, APostSendsItsBodyAndHeadersAndReadsTheAnswer) {
    const std::string body = "line\r\n" + std::string(5000, 'x') + "\r\n\x01\xff";
    std::vector<int> percents;
    const auto result =
        transport.Post({server.Url("/report"), {"Content-Type: text/plain; charset=x"}, body}, [&](int percent) {
            percents.push_back(percent);
            return true;
        });
    EXPECT_FALSE(result.failure.has_value());
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "@");
    EXPECT_TRUE(server.postedBody == body) << "the body arrived byte for byte";
    EXPECT_EQ(server.postedType, "text/plain; charset=x");
    // No Cookie header is sent.
    EXPECT_EQ(server.postedCookie, "");
    EXPECT_EQ(server.userAgent, "Vantrel");
    ASSERT_FALSE(percents.empty());
    // Progress comes as percentages and ends at 100 once the post is done.
    EXPECT_EQ(percents.back(), 100);
}

TEST_F(CurlTransportTest, APostEndsInOneOfTheFailureKinds) {
    using Failure = CurlTransport::PostFailure;
    // A refused connection gives NoRoute.
    EXPECT_EQ(transport.Post({"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", {}, "a"}).failure,
              Failure::NoRoute);
    const auto refused = transport.Post({server.Url("/refused"), {}, "a"});
    // A 500 answer is HttpError, yet the body is kept.
    EXPECT_EQ(refused.failure, Failure::HttpError);
    EXPECT_EQ(refused.body, "broken");
    // The connection was made before the POST stall, so the timeout counts as Interrupted and not
    // as NoRoute.
    EXPECT_EQ(transport.Post({server.Url("/stall"), {}, "a"}).failure, Failure::Interrupted);
    // A progress callback that returns false aborts the post.
    EXPECT_EQ(transport.Post({server.Url("/report"), {}, "a"}, [](int) { return false; }).failure, Failure::Aborted);
    // The hang-up server reads the request and closes the connection, which gives ConnectionLost.
    HangUpServer hangUp;
    EXPECT_EQ(transport.Post({"http://127.0.0.1:" + std::to_string(hangUp.port) + "/x", {}, "a"}).failure,
              Failure::ConnectionLost);
}

TEST(CurlTransportFailureTest, LibcurlResultsMapOntoTheFailureKinds) {
    using Failure = CurlTransport::PostFailure;
    // Each case gives a libcurl code, whether a connection was made, and the expected kind: a
    // timeout is NoRoute before connecting and Interrupted after, while SSL and out-of-memory
    // errors are Technical.
    const std::tuple<CURLcode, bool, Failure> cases[] = {
        {CURLE_COULDNT_RESOLVE_HOST, false, Failure::NoRoute}, {CURLE_COULDNT_CONNECT, false, Failure::NoRoute},
        {CURLE_OPERATION_TIMEDOUT, false, Failure::NoRoute},   {CURLE_OPERATION_TIMEDOUT, true, Failure::Interrupted},
        {CURLE_ABORTED_BY_CALLBACK, true, Failure::Aborted},   {CURLE_RECV_ERROR, true, Failure::ConnectionLost},
        {CURLE_SEND_ERROR, true, Failure::ConnectionLost},     {CURLE_GOT_NOTHING, true, Failure::ConnectionLost},
        {CURLE_PARTIAL_FILE, true, Failure::ConnectionLost},   {CURLE_SSL_CONNECT_ERROR, true, Failure::Technical},
        {CURLE_OUT_OF_MEMORY, false, Failure::Technical},
    };
    for (const auto& [code, connected, expected] : cases)
        EXPECT_EQ(CurlTransport::FailureOf(code, connected), expected) << curl_easy_strerror(code);
}

TEST_F(CurlTransportTest, AnAnswerLargerThanItsLimitIsCutOffWhileItArrives) {
    dir.Write("file", "old");
    const auto started = std::chrono::steady_clock::now();
    // The endless stream passes 1 MiB after 16 blocks of 64 KiB; the download still returns true
    // but deletes what it wrote, and Fetch gives no value.
    EXPECT_TRUE(transport.DownloadToFile(server.Url("/endless"), dir / "file", 1 << 20));
    EXPECT_FALSE(std::filesystem::exists(dir / "file")) << "the part that came is removed";
    EXPECT_FALSE(transport.Fetch(server.Url("/endless"), 1 << 20).has_value());
    // A body of exactly the limit is kept; one byte more fails.
    EXPECT_TRUE(transport.DownloadToFile(server.Url("/bytes/1000"), dir / "file", 1000)) << "up to the limit is fine";
    EXPECT_EQ(dir.Read("file"), std::string(1000, 'b'));
    EXPECT_FALSE(transport.Fetch(server.Url("/bytes/1001"), 1000).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST_F(CurlTransportTest, ATricklingServerIsGivenUpOnAfterTheTransferTime) {
    // The fourth setting bounds the whole transfer to 1500 ms, which the trickle route, never
    // stalled, would otherwise outlast for ever.
    CurlTransport patient({"Vantrel", 2000, 1000, 1500});
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(patient.DownloadToFile(server.Url("/trickle"), dir / "file", kAnySize));
    const auto fetched = patient.Fetch(server.Url("/trickle"), kAnySize);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, std::chrono::seconds(10)) << "the stall check alone would wait for ever";
    ASSERT_TRUE(fetched.has_value());
    // At two bytes a second, 1500 ms allows about three bytes.
    EXPECT_LE(fetched->size(), 4u);
}

TEST_F(CurlTransportTest, TransfersOfEveryKindShareOneConnection) {
    // Fetches, downloads, an error page and a post come in turn, to show that each kind leaves the
    // connection fit for reuse.
    EXPECT_EQ(transport.Fetch(server.Url("/bytes/3"), kAnySize), "bbb");
    ASSERT_TRUE(transport.DownloadToFile(server.Url("/bytes/5"), dir / "file", kAnySize));
    EXPECT_EQ(transport.Fetch(server.Url("/missing"), kAnySize), "<html><body>Not here</body></html>");
    EXPECT_FALSE(transport.Post({server.Url("/report"), {}, "posted"}).failure.has_value());
    EXPECT_EQ(transport.Fetch(server.Url("/bytes/4"), kAnySize), "bbbb");
    ASSERT_TRUE(transport.DownloadToFile(server.Url("/bytes/7"), dir / "file", kAnySize));
    EXPECT_EQ(dir.Read("file"), std::string(7, 'b'));
    // Six recorded requests, all from one client port.
    EXPECT_EQ(server.requests, 6);
    EXPECT_EQ(server.Connections(), 1u);
    EXPECT_EQ(server.postedCookie, "") << "a kept connection carries no cookies";
}

// A connection kept from one transfer must not carry off the limits of the next.
TEST_F(CurlTransportTest, AKeptConnectionStillHonoursEveryLimit) {
    CurlTransport patient({"Vantrel", 2000, 1000, 1500});
    // Each limit below is tried right after a quick fetch, so that it runs on the kept connection.
    ASSERT_EQ(patient.Fetch(server.Url("/bytes/10"), kAnySize), std::string(10, 'b'));

    auto started = std::chrono::steady_clock::now();
    const auto trickled = patient.Fetch(server.Url("/trickle"), kAnySize);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "the transfer time holds";
    ASSERT_TRUE(trickled.has_value());
    EXPECT_LE(trickled->size(), 4u);

    ASSERT_EQ(patient.Fetch(server.Url("/bytes/10"), kAnySize), std::string(10, 'b'));
    started = std::chrono::steady_clock::now();
    dir.Write("file", "old");
    EXPECT_TRUE(patient.DownloadToFile(server.Url("/stall"), dir / "file", kAnySize));
    EXPECT_EQ(dir.Read("file"), "");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "the stall time holds";

    ASSERT_EQ(patient.Fetch(server.Url("/bytes/10"), kAnySize), std::string(10, 'b'));
    // The 1 MiB limit stops the endless stream on a reused connection too.
    EXPECT_FALSE(patient.Fetch(server.Url("/endless"), 1 << 20).has_value()) << "the size limit holds";
    ASSERT_EQ(patient.Fetch(server.Url("/bytes/10"), kAnySize), std::string(10, 'b'));
    // 1001 bytes against a 1000-byte limit: the download returns true but removes the partial
    // file.
    EXPECT_TRUE(patient.DownloadToFile(server.Url("/bytes/1001"), dir / "file", 1000));
    EXPECT_FALSE(std::filesystem::exists(dir / "file")) << "the part that came is removed";

    EXPECT_EQ(patient.Fetch(server.Url("/bytes/1000"), 1000), std::string(1000, 'b')) << "later transfers still work";
    // A stalled post still ends as Interrupted, and the fetch after it shows that the transport
    // recovered.
    EXPECT_EQ(patient.Post({server.Url("/stall"), {}, "a"}).failure, CurlTransport::PostFailure::Interrupted);
    EXPECT_EQ(patient.Fetch(server.Url("/bytes/2"), kAnySize), "bb");
}

TEST_F(CurlTransportTest, ATransferStartedWhileAnotherRunsDoesNotWaitForIt) {
    std::atomic<bool> stalledDone = false;
    // Runs a fetch of the stall route in the background; it returns only once the transport gives
    // up on it.
    std::thread stalled([&] {
        (void)transport.Fetch(server.Url("/stall"), kAnySize);
        stalledDone = true;
    });
    // The stalled transfer has reached the server and holds the kept connection.
    while (server.Requests() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // This fetch must be answered while the stalled one still holds the kept connection, so it has
    // to use a new connection.
    EXPECT_EQ(transport.Fetch(server.Url("/bytes/6"), kAnySize), std::string(6, 'b'));
    EXPECT_FALSE(stalledDone) << "answered on a connection of its own while the other transfer waited";
    stalled.join();
    // After the stalled transfer ends, the transport still works.
    EXPECT_EQ(transport.Fetch(server.Url("/bytes/2"), kAnySize), "bb");
}

TEST_F(CurlTransportTest, ACopyTransfersOnAConnectionOfItsOwn) {
    ASSERT_EQ(transport.Fetch(server.Url("/bytes/1"), kAnySize), "b");
    // The copy is const and can still post; it keeps the user agent but opens its own connection,
    // so the server sees two client ports.
    const CurlTransport copy = transport;
    EXPECT_FALSE(copy.Post({server.Url("/report"), {}, "x"}).failure.has_value());
    EXPECT_EQ(server.userAgent, "Vantrel");
    EXPECT_EQ(server.Connections(), 2u);
}

TEST_F(CurlTransportTest, AnAnswerWhoseHeaderCannotBeReadIsNoAnswer) {
    // Read as an empty answer, it would count as the service saying no.
    EXPECT_FALSE(transport.Fetch(server.Url("/huge-header"), kAnySize).has_value());
}

} // namespace
} // namespace vantrel
