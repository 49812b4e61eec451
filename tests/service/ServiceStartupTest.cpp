/*
 * Tests how the service starts and stops. Bad command lines must end with an exit code and a
 * message on standard error before anything listens, and --help must print usage. A running
 * service must listen only on the IPv4 loopback address and exit with code 0 on SIGTERM or SIGINT.
 * A port already in use must be reported. Listening sockets are read from the kernel's /proc/net
 * tables, not from the service's own output.
 */
#include "ServiceProcess.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The local addresses of the listening sockets on the port, as the kernel lists them in
// /proc/net/tcp or tcp6 (hexadecimal address, then ":" and the port).
std::vector<std::string> ListeningAddresses(const char* table, int port) {
    // Rows whose state column holds this value are listening sockets.
    constexpr char kListenState[] = "0A";
    char portHex[8];
    // Ports appear as four upper-case hex digits after a colon, so port 8080 gives ":1F90"; the
    // buffer holds the colon, four digits and the terminator.
    std::snprintf(portHex, sizeof portHex, ":%04X", port);
    std::ifstream in(table);
    std::vector<std::string> addresses;
    std::string line;
    // The first line holds column titles and is skipped.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (state == kListenState && local.ends_with(portHex))
            addresses.push_back(local.substr(0, local.size() - 5));
    }
    return addresses;
}

class ServiceStartupTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(temp / "root"); }

    std::string Root() const { return (temp / "root").string(); }
    // Each members file under its own name, as the cases are all written before the first run.
    std::string Members(std::string_view text) {
        return temp.Write("members-" + std::to_string(++membersFiles) + ".txt", text).string();
    }

    test::TempDir temp;
    int membersFiles = 0;
};

TEST_F(ServiceStartupTest, BadCommandLinesStopWithAMessage) {
    const struct {
        std::vector<std::string> arguments;
        int code;
        std::string message;
    } cases[] = {
        {{}, 2, "--root is required"},
        {{"--root"}, 2, "--root needs a value"},
        {{"--root", Root(), "--port", "65536"}, 2, "--port takes a number from 0 to 65535"},
        {{"--root", Root(), "--port", "80a"}, 2, "--port takes a number"},
        {{"--root", Root(), "--colour", "red"}, 2, "unknown argument --colour"},
        {{"--root", Root(), "stray"}, 2, "unknown argument stray"},
        {{"--root", (temp / "missing").string()}, 1, "does not exist"},
        {{"--root", temp.Write("file", "x").string()}, 1, "does not exist"},
        {{"--root", Root(), "--members", (temp / "missing.txt").string()}, 1, "cannot read the members file"},
        {{"--root", Root(), "--members", Members("demo\tdemo\t3\n")}, 1, "line 1: the level must be 1 or 2"},
        {{"--root", Root(), "--members", Members("demo\tdemo\n")}, 1, "line 1: expected name, tab, password"},
        {{"--root", Root(), "--members", Members("\tdemo\t1\n")}, 1, "line 1: the member name is empty"},
        {{"--root", Root(), "--members", Members("demo\ta\t1\r\n\r\ndemo\tb\t2\r\n")},
         1,
         "line 3: member \"demo\" is listed twice"},
        {{"--root", Root(), "--reports", temp.Write("reports", "a file").string()},
         1,
         "cannot create the reports folder"},
    };
    for (const auto& run : cases) {
        const auto exit = test::ServiceProcess::RunToEnd(run.arguments);
        EXPECT_EQ(exit.code, run.code) << run.message;
        EXPECT_TRUE(Contains(exit.err, run.message)) << run.message << " in: " << exit.err;
        // No case may get as far as printing its listening line on standard output.
        EXPECT_FALSE(Contains(exit.out, "listening")) << run.message;
    }
}

TEST_F(ServiceStartupTest, HelpShowsTheOptions) {
    const auto exit = test::ServiceProcess::RunToEnd({"--help"});
    EXPECT_EQ(exit.code, 0);
    EXPECT_TRUE(exit.out.starts_with("usage: vantrel-service --root DIR")) << exit.out;
}

TEST_F(ServiceStartupTest, ListensOnLoopbackOnlyAndStopsCleanlyOnSignals) {
    // The loopback address as the IPv4 table prints it.
    constexpr char kLoopback[] = "0100007F";
    for (const int signal : {SIGTERM, SIGINT}) {
        // A new service for each signal, since Stop ended the previous one.
        test::ServiceProcess service({"--root", Root()});
        EXPECT_EQ(ListeningAddresses("/proc/net/tcp", service.Port()), std::vector<std::string>{kLoopback});
        EXPECT_TRUE(ListeningAddresses("/proc/net/tcp6", service.Port()).empty());
        const auto answer = service.Client().Get("/client.php");
        ASSERT_TRUE(answer);
        // Without a members file, a bare /client.php request answers "0".
        EXPECT_EQ(answer->body, "0");

        // Zero means the service exited normally after the signal; WaitForExit gives -1 if the
        // signal killed it or it outlived the time limit.
        EXPECT_EQ(service.Stop(signal), 0) << strsignal(signal);
    }
}

TEST_F(ServiceStartupTest, ABusyPortIsReported) {
    // first keeps running, and so keeps its port, until the test ends.
    test::ServiceProcess first({"--root", Root()});
    const std::string port = std::to_string(first.Port());

    // A second service is pointed at the port first already holds.
    const auto second = test::ServiceProcess::RunToEnd({"--root", Root(), "--port", port});

    EXPECT_EQ(second.code, 1);
    EXPECT_TRUE(Contains(second.err, "cannot listen on 127.0.0.1:" + port)) << second.err;
}

} // namespace
} // namespace vantrel
