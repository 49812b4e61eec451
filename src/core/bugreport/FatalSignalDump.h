#pragma once

#include <atomic>
#include <filesystem>
#include <string_view>

namespace vantrel {

// Keeps a crash by a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) from going unreported:
// the handler writes "dump.txt" with async-signal-safe calls only and then lets the signal end the
// process as it would have. No window can be opened there; the next start finds the file and offers
// to report it. Everything the handler needs is prepared before any crash.
class FatalSignalDump {
public:
    // Prepares the file's place and the log's fixed lines, and installs the handlers (on an
    // alternate stack, so that a stack overflow is reported too). The checkpoint is read when a
    // signal arrives.
    static void Install(const std::filesystem::path& dumpFile, std::string_view programVersion,
                        const std::atomic<int>* lastCheckpoint);
    // Another part of the program wrote a better log already (an ending by std::terminate, which
    // aborts): the handler then leaves "dump.txt" alone.
    static void MarkWritten() noexcept;
    // The handler's work, without ending the process; the tests call it directly.
    static void Write(int signal) noexcept;
    static const char* SignalName(int signal) noexcept;
};

} // namespace vantrel
