#include "ServiceProcess.h"
#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vantrel {
namespace {

using namespace std::chrono_literals;

// The desktop program started for real on a data folder of its own.
class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() {
        // A service address where nothing listens keeps the start quick and off the network.
        home.Write("Vantrel.ini", "[service]\r\nurl=http://127.0.0.1:9\r\nconnect_timeout_ms=500\r\n");
    }

    ~ProgramTest() override {
        for (const pid_t pid : started) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }

    pid_t Launch(const std::vector<std::string>& extraEnvironment = {}) {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable)
            if (!std::string_view(*variable).starts_with("VANTREL_HOME=") &&
                !std::string_view(*variable).starts_with("TMPDIR=") &&
                !std::string_view(*variable).starts_with("XDG_RUNTIME_DIR="))
                environment.emplace_back(*variable);
        environment.push_back("VANTREL_HOME=" + home.Path().string());
        // The one-copy-per-user socket lives in the temporary folder: a folder of each test's own keeps
        // programs of tests running side by side from handing over to each other.
        std::filesystem::create_directories(home / "tmp");
        environment.push_back("TMPDIR=" + (home / "tmp").string());
        // A runtime folder as a desktop session has, so that Qt prints no warning about its absence.
        std::filesystem::create_directories(home / "runtime");
        std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
        environment.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
        // The Community page's browser engine: no sandbox as root, no GPU on the test display.
        environment.push_back(std::string("QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu") +
                              (::geteuid() == 0 ? " --no-sandbox" : ""));
        environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        std::vector<char*> pointers;
        for (std::string& variable : environment)
            pointers.push_back(variable.data());
        pointers.push_back(nullptr);
        const char* arguments[] = {VANTREL_PROGRAM_PATH, "-debug", nullptr};
        // Everything the programs print, for the tests of what they never print.
        posix_spawn_file_actions_t output;
        posix_spawn_file_actions_init(&output);
        const std::string outputPath = (home / "output.txt").string();
        posix_spawn_file_actions_addopen(&output, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
        posix_spawn_file_actions_adddup2(&output, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = 0;
        const int spawned =
            posix_spawn(&pid, VANTREL_PROGRAM_PATH, &output, nullptr, const_cast<char**>(arguments), pointers.data());
        posix_spawn_file_actions_destroy(&output);
        if (spawned != 0)
            throw std::runtime_error("cannot start the program");
        return pid;
    }

    // Waits for the process to end; its exit code, or -1 when it is still running after the time.
    static int WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }

    // Waits until the start-up trace has reached the checkpoint or gone past it: after the main
    // window is up (32), the Community page records its own steps (33 to 35).
    bool WaitForCheckpoint(int number, std::chrono::milliseconds limit) const {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            const std::string trace = home.Read("debug.txt");
            if (trace.ends_with("\r\n") && std::atoi(trace.c_str()) >= number)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // The names of the windows on the display, as the X server holds them.
    static std::string WindowNames() {
        std::string names;
        FILE* listing = ::popen("xwininfo -root -tree 2>/dev/null", "r");
        if (listing == nullptr)
            return names;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, listing) != nullptr)
            names += buffer;
        ::pclose(listing);
        return names;
    }

    test::TempDir home;
    std::vector<pid_t> started;
};

TEST_F(ProgramTest, TheMainWindowsCaptionIsExactlyTheProgramsOwn) {
    started.push_back(Launch());
    ASSERT_TRUE(WaitForCheckpoint(32, 20s)) << "last checkpoint: " << home.Read("debug.txt");
    const std::string names = WindowNames();
    ASSERT_NE(names.find("\"Vantrel 0.5.4 - Beta"), std::string::npos) << names;
    EXPECT_NE(names.find("\"Vantrel 0.5.4 - Beta\""), std::string::npos)
        << "nothing is appended to the caption: " << names;
}

TEST_F(ProgramTest, ASecondStartHandsOverToTheFirstAndEnds) {
    const pid_t first = Launch();
    started.push_back(first);
    // The Community page has tried the site (35), so the first copy writes no more checkpoints.
    ASSERT_TRUE(WaitForCheckpoint(35, 20s)) << "the main window was shown; last checkpoint: " << home.Read("debug.txt");
    EXPECT_TRUE(std::filesystem::exists(home / "readme.txt")) << "the shipped read-me is put in place";
    EXPECT_TRUE(std::filesystem::exists(home / "languages/deutsch.lng"));

    const std::string before = home.Read("output.txt");
    const pid_t second = Launch();
    EXPECT_EQ(WaitForExit(second, 10s), 0);
    EXPECT_EQ(home.Read("output.txt").substr(before.size()),
              "Vantrel is already running; its window was brought to the front.\n");
    EXPECT_EQ(WaitForExit(first, 500ms), -1) << "the first copy goes on";
    EXPECT_EQ(home.Read("debug.txt"), "1\r\n") << "the second start stopped right after its first checkpoint";
}

TEST_F(ProgramTest, ACrashByAFatalSignalLeavesADumpThatTheNextStartOffers) {
    const pid_t crashing = Launch({"VANTREL_TEST_FATAL_SIGNAL=1"});
    const int ending = WaitForExit(crashing, 20s);
    EXPECT_EQ(ending, 128 + SIGSEGV) << "the signal still ends the program";
    const std::string dump = home.Read("dump.txt");
    EXPECT_TRUE(dump.starts_with("Vantrel 0.5.4 - unexpected error\r\nException class: SIGSEGV\r\n")) << dump;
    EXPECT_NE(dump.find("Last start-up step: 32\r\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("(main+"), std::string::npos) << "the stack is listed: " << dump;

    started.push_back(Launch());
    ASSERT_TRUE(WaitForCheckpoint(32, 20s)) << "last checkpoint: " << home.Read("debug.txt");
    bool offered = false;
    for (int attempt = 0; attempt < 100 && !offered; ++attempt) {
        offered = WindowNames().find("\"Vantrel - Bug Reporting Tool\"") != std::string::npos;
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(offered) << WindowNames();
}

TEST_F(ProgramTest, SettingsThatCannotBeWrittenDoNotStopTheProgram) {
    std::filesystem::remove(home / "Vantrel.ini");
    std::filesystem::create_symlink("Vantrel.ini", home / "Vantrel.ini");
    const pid_t program = Launch();
    started.push_back(program);
    EXPECT_TRUE(WaitForCheckpoint(32, 20s)) << "last checkpoint: " << home.Read("debug.txt");
    EXPECT_EQ(WaitForExit(program, 200ms), -1) << "the program goes on";
    EXPECT_TRUE(std::filesystem::is_symlink(home / "Vantrel.ini"));
}

TEST_F(ProgramTest, TheAutomaticLogInNeverWritesThePassword) {
    const std::string password = "Secret-Pw-4711";
    test::TempDir site;
    site.Write("members.txt", "demo\t" + password + "\t1\n");
    test::ServiceProcess service{{"--root", site.Path().string(), "--members", (site / "members.txt").string()}};
    // A password from an older version's settings file: without a keyring it lasts for this run.
    home.Write("Vantrel.ini", "[service]\r\nurl=http://127.0.0.1:" + std::to_string(service.Port()) +
                                  "\r\n[membership]\r\nm=demo\r\np=" + password + "\r\n");
    const pid_t program = Launch();
    started.push_back(program);
    ASSERT_TRUE(WaitForCheckpoint(35, 30s)) << "last checkpoint: " << home.Read("debug.txt");
    for (int attempt = 0;
         attempt < 200 && service.Log().find("log-in: form=- username=demo accepted") == std::string::npos; ++attempt)
        std::this_thread::sleep_for(50ms);
    ASSERT_NE(service.Log().find("log-in: form=- username=demo accepted"), std::string::npos)
        << "the site logged the member in: " << service.Log();
    ::kill(program, SIGTERM);
    WaitForExit(program, 10s);
    for (const char* file : {"debug.txt", "output.txt", "Vantrel.ini"})
        EXPECT_EQ(home.Read(file).find(password), std::string::npos) << file << ": " << home.Read(file);
    EXPECT_EQ(service.Log().find(password), std::string::npos);
}

} // namespace
} // namespace vantrel
