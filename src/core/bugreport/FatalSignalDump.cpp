/*
 * Writes a crash log to the dump file when the process dies of a fatal signal, using only fixed
 * static buffers and no allocation once installed. Install runs first in ordinary code: it copies
 * the paths and the version line, loads the unwinder, sets an alternate stack and hooks five
 * signals. Write fills a scratch file and renames it over the dump. MarkWritten lets ordinary
 * crash handling claim the dump first, so the handler leaves it alone.
 */
#include "core/bugreport/FatalSignalDump.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace vantrel {
namespace {

// SIGABRT is included, so abort() also produces a dump.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaximumFrames = 64;

// Written before any crash, read only by the handler.
char dumpPath[4096];
// Eight extra bytes leave room for the ".part" suffix and its terminator.
char scratchPath[4096 + 8];
char versionLine[256];
const std::atomic<int>* checkpoint = nullptr;
// Shared between MarkWritten and Write; the first one to set it owns the dump.
std::atomic<bool> written{false};
// A separate 64 KiB stack lets the handler run even when SIGSEGV comes from a stack overflow.
std::array<char, 64 * 1024> alternateStack;

// strlen and the number formatting are async-signal-safe by construction; nothing here allocates.
void Put(int fd, const char* text) noexcept {
    // Partial writes continue from where they stopped; an error or a zero-length write stops
    // silently.
    std::size_t length = std::strlen(text);
    while (length > 0) {
        const ssize_t done = ::write(fd, text, length);
        if (done <= 0)
            return;
        text += done;
        length -= static_cast<std::size_t>(done);
    }
}

void PutNumber(int fd, long long number) noexcept {
    char digits[24];
    int at = sizeof digits - 1;
    digits[at] = '\0';
    const bool negative = number < 0;
    // Negating through unsigned avoids overflow for the most negative value; -42 becomes 42, and
    // the minus sign is added after the digits.
    unsigned long long value = negative ? 0ULL - static_cast<unsigned long long>(number) : number;
    do {
        digits[--at] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && at > 1);
    if (negative)
        digits[--at] = '-';
    Put(fd, digits + at);
}

void Copy(char* target, std::size_t size, std::string_view text) {
    // Text longer than the buffer is cut to size - 1 bytes, so the terminator always fits.
    const std::size_t length = std::min(size - 1, text.size());
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

void Handle(int signal) {
    FatalSignalDump::Write(signal);
    // The handler was installed to run once: raising again ends the process as the signal would have.
    ::raise(signal);
}

} // namespace

const char* FatalSignalDump::SignalName(int signal) noexcept {
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        // Any other number is named just "signal".
        return "signal";
    }
}

void FatalSignalDump::Install(const std::filesystem::path& dumpFile, std::string_view programVersion,
                              const std::atomic<int>* lastCheckpoint) {
    Copy(dumpPath, sizeof dumpPath, dumpFile.string());
    Copy(scratchPath, sizeof scratchPath, dumpFile.string() + ".part");
    Copy(versionLine, sizeof versionLine, "Vantrel " + std::string(programVersion) + " - unexpected error\r\n");
    checkpoint = lastCheckpoint;
    // Clearing the flag lets a repeated Install produce a dump again.
    written = false;
    // The first backtrace loads the unwinder, which allocates: never let that happen in a handler.
    void* warmUp[1];
    ::backtrace(warmUp, 1);

    stack_t stack{};
    stack.ss_sp = alternateStack.data();
    stack.ss_size = alternateStack.size();
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = Handle;
    // SA_ONSTACK runs the handler on the alternate stack. SA_RESETHAND restores the default
    // action, so the raise in Handle terminates the process.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    // No extra signals are blocked while the handler runs.
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

void FatalSignalDump::MarkWritten() noexcept {
    written = true;
}

void FatalSignalDump::Write(int signal) noexcept {
    // exchange lets only the first caller through. An empty path means Install never ran.
    if (written.exchange(true) || dumpPath[0] == '\0')
        return;
    // O_TRUNC drops any partial file left by an earlier run.
    const int fd = ::open(scratchPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    Put(fd, versionLine);
    Put(fd, "Exception class: ");
    Put(fd, SignalName(signal));
    Put(fd, "\r\nMessage: the program received the fatal signal ");
    Put(fd, SignalName(signal));
    Put(fd, "\r\nTime: ");
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Raw epoch seconds replace TimeNow's local date, which needs localtime and strftime.
    PutNumber(fd, static_cast<long long>(now.tv_sec));
    Put(fd, " seconds since 1970 (UTC)\r\nThread: ");
    PutNumber(fd, ::gettid());
    Put(fd, "\r\nLast start-up step: ");
    // As in Build, a missing or negative checkpoint prints "none".
    if (checkpoint != nullptr && checkpoint->load() >= 0)
        PutNumber(fd, checkpoint->load());
    else
        Put(fd, "none");
    Put(fd, "\r\n\r\nStack trace:\r\n");
    void* addresses[kMaximumFrames];
    const int count = ::backtrace(addresses, kMaximumFrames);
    ::backtrace_symbols_fd(addresses, count, fd);
    ::fsync(fd);
    ::close(fd);
    ::rename(scratchPath, dumpPath);
}

} // namespace vantrel
