/*
 * Tests the crash log. Build lays out a fixed header with CRLF line ends, followed by numbered
 * stack frames, and ErrorClassOf reads the class back out of that text. Demangle and ReadableFrame
 * turn mangled symbols into readable names. CurrentStack captures frames from its caller upward,
 * and WriteDump overwrites a file with the log.
 */
#include "core/bugreport/CrashLog.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vantrel {

// Outside the anonymous namespace and kept out of line, so that the stack names it.
[[gnu::noinline]] std::vector<std::string> StackOfAKnownFunction() {
    return CrashLog::CurrentStack();
}

namespace {

TEST(CrashLogTest, TheLogNamesTheErrorTheMomentAndTheStack) {
    const std::string log = CrashLog::Build({"std::invalid_argument",
                                             "'Hello' is not a valid integer value",
                                             "0.5.4",
                                             "2026-12-13 10:05:00",
                                             "4242 (main)",
                                             32,
                                             {"first()", "second()"}});
    // Each frame is indented and numbered from #0 in the order given, and the log ends with a CRLF
    // after the last frame.
    EXPECT_EQ(log, "Vantrel 0.5.4 - unexpected error\r\n"
                   "Exception class: std::invalid_argument\r\n"
                   "Message: 'Hello' is not a valid integer value\r\n"
                   "Time: 2026-12-13 10:05:00\r\n"
                   "Thread: 4242 (main)\r\n"
                   "Last start-up step: 32\r\n"
                   "\r\n"
                   "Stack trace:\r\n"
                   "  #0 first()\r\n"
                   "  #1 second()\r\n");
    EXPECT_EQ(CrashLog::ErrorClassOf(log), "std::invalid_argument");
    EXPECT_EQ(CrashLog::ErrorClassOf("no such line"), "");
    // A start-up step of -1 is written as "none" rather than as a number.
    EXPECT_NE(CrashLog::Build({"X", "m", "1", "t", "1", -1, {}}).find("Last start-up step: none\r\n"),
              std::string::npos);
}

TEST(CrashLogTest, NamesAreMadeReadable) {
    EXPECT_EQ(CrashLog::Demangle("St16invalid_argument"), "std::invalid_argument");
    EXPECT_EQ(CrashLog::Demangle("not a mangled name"), "not a mangled name");
    // Only the mangled name inside the parentheses is demangled; the library path, the offset and
    // the address stay as they are.
    EXPECT_EQ(CrashLog::ReadableFrame("/usr/bin/vantrel(_ZN7vantrel10Tmain_form4MoveEv+0x1c) [0x4011]"),
              "/usr/bin/vantrel(vantrel::Tmain_form::Move()+0x1c) [0x4011]");
    // A frame with no symbol before its offset comes back unchanged.
    EXPECT_EQ(CrashLog::ReadableFrame("/lib/libc.so.6(+0x2724a) [0x7f]"), "/lib/libc.so.6(+0x2724a) [0x7f]");
}

TEST(CrashLogTest, TheStackStartsAtTheCaller) {
    const std::vector<std::string> stack = StackOfAKnownFunction();
    // Frame 0 naming the caller shows that the stack starts there and not inside CurrentStack
    // itself.
    ASSERT_GE(stack.size(), 2U);
    EXPECT_NE(stack[0].find("StackOfAKnownFunction"), std::string::npos) << stack[0];
}

TEST(CrashLogTest, TheDumpReplacesAnOlderOneWhole) {
    test::TempDir dir;
    // A 10000-byte old file would leave a tail behind if the dump only wrote over the start; the
    // dump also gains a final CRLF.
    dir.Write("dump.txt", std::string(10000, 'o'));
    ASSERT_TRUE(CrashLog::WriteDump(dir / "dump.txt", "log\r\nlines"));
    EXPECT_EQ(dir.Read("dump.txt"), "log\r\nlines\r\n");
    // A folder that does not exist gives an empty result rather than a value.
    EXPECT_FALSE(CrashLog::WriteDump(dir / "missing-folder" / "dump.txt", "log").has_value());
}

} // namespace
} // namespace vantrel
