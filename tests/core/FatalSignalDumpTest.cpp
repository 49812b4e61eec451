/*
 * Checks the crash dump from FatalSignalDump. Each crash happens in a forked child, so the test
 * process lives on and reads the dump from the parent. The child installs the handler with a dump
 * path, a version text and an optional pointer to an atomic start-up checkpoint, then raises a
 * fatal signal. The child must still end by that signal, and the dump must arrive whole. A dump
 * already marked written by MarkWritten must be left as it was.
 */
#include "core/bugreport/FatalSignalDump.h"

#include "support/TempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrel {

namespace {

// Runs the body in a child process and returns how the child ended.
template <typename Body> int EndOfChild(Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        // If the body returns, the child leaves through _exit, so gtest's exit handlers and the
        // parent's exit handlers do not run a second time in the copy.
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(FatalSignalDumpTest, ACrashLeavesADumpWithTheStackAndStillEndsByTheSignal) {
    for (const int signal : {SIGSEGV, SIGABRT, SIGFPE}) {
        test::TempDir dir;
        const std::atomic<int> checkpoint{32};
        const int status = EndOfChild([&] {
            FatalSignalDump::Install(dir / "dump.txt", "0.5.4", &checkpoint);
            std::raise(signal);
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << FatalSignalDump::SignalName(signal);
        EXPECT_EQ(WTERMSIG(status), signal);
        const std::string dump = dir.Read("dump.txt");
        const std::string name = FatalSignalDump::SignalName(signal);
        EXPECT_TRUE(dump.starts_with("Vantrel 0.5.4 - unexpected error\r\nException class: " + name + "\r\n")) << dump;
        // The checkpoint's value at the moment of the crash, 32 here, is what the dump reports as
        // the last start-up step.
        EXPECT_NE(dump.find("Last start-up step: 32\r\n"), std::string::npos) << dump;
        EXPECT_NE(dump.find("Stack trace:\r\n"), std::string::npos);
        EXPECT_NE(dump.find("(main+"), std::string::npos) << "the frames down to main are listed: " << dump;
        EXPECT_FALSE(std::filesystem::exists(dir / "dump.txt.part")) << "the file was put in place whole";
    }
}

TEST(FatalSignalDumpTest, ALogWrittenByTheTerminateHandlerIsKept) {
    test::TempDir dir;
    dir.Write("dump.txt", "the better log");
    const int status = EndOfChild([&] {
        FatalSignalDump::Install(dir / "dump.txt", "0.5.4", nullptr);
        FatalSignalDump::MarkWritten();
        std::abort();
    });
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(dir.Read("dump.txt"), "the better log");
}

} // namespace
} // namespace vantrel
