#pragma once

#include "core/support/Error.h"

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The diagnostic log of an unexpected error, as the bug report window shows it and "dump.txt"
// keeps it: what went wrong, where the program was, and the call stack. It is built from the
// error and the stack alone, never from settings, so it cannot hold the member's password.
class CrashLog {
public:
    struct Details {
        // The exception's class as C++ names it (demangled), or the signal's name.
        std::string errorClass;
        std::string message;
        std::string programVersion;
        // When and where: the local time as text, and the thread.
        std::string time;
        std::string thread;
        // The last start-up step reached; -1 when none was.
        int lastCheckpoint = -1;
        // Innermost frame first.
        std::vector<std::string> stack;
    };

    // The readable form of a mangled C++ name; the name itself when it is not one.
    static std::string Demangle(const char* name);
    // The calling thread's stack, innermost frame first, without the `skip` innermost frames, with
    // the function names demangled where the symbol table has them.
    static std::vector<std::string> CurrentStack(int skip = 0);
    // A frame as the C library names it, "binary(mangled+0x1c) [0x4011]", with the name made readable.
    static std::string ReadableFrame(std::string frame);
    // The local time now, as "2026-12-13 10:05:00".
    static std::string TimeNow();
    static std::string ThreadName();

    // The log text, lines ending in CR LF.
    static std::string Build(const Details& details);
    // The class named on the log's "Exception class" line; empty when there is none.
    static std::string ErrorClassOf(std::string_view log);

    // Replaces "dump.txt" (or any file) with the log and a final CR LF, atomically.
    static std::expected<void, Error> WriteDump(const std::filesystem::path& file, std::string_view log);
};

} // namespace vantrel
