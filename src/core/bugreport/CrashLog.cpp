/*
 * Gathers the pieces of a crash log (the demangled call stack, the local time and the thread) and
 * formats them into the log text. ErrorClassOf reads the class back from that text, and WriteDump
 * stores it. The caller fills Details from CurrentStack, TimeNow and ThreadName before calling
 * Build. These functions allocate, so they belong outside signal handlers.
 */
#include "core/bugreport/CrashLog.h"

#include "core/net/TKeelWebParser.h"
#include "core/support/FileIo.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace vantrel {
namespace {

constexpr int kMaximumFrames = 64;
constexpr std::string_view kClassLabel = "Exception class: ";

} // namespace

std::string CrashLog::Demangle(const char* name) {
    int status = 0;
    // The demangler returns a malloc'd buffer, which the unique_ptr frees. A non-zero status, as
    // for a name that is not mangled, returns the input unchanged.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                         &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

std::string CrashLog::ReadableFrame(std::string frame) {
    const auto open = frame.find('(');
    // The search starts at the '(' so a '+' in the binary's path is not taken. With no '(', the
    // search from npos finds nothing.
    const auto plus = frame.find('+', open);
    // "(+0x1c)" has no name to demangle, so the frame stays as it is.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1)
        return frame;
    const std::string mangled = frame.substr(open + 1, plus - open - 1);
    // For example, "app(_ZN1a1bEv+0x1c) [0x4011]" becomes "app(a::b()+0x1c) [0x4011]".
    return frame.substr(0, open + 1) + Demangle(mangled.c_str()) + frame.substr(plus);
}

std::vector<std::string> CrashLog::CurrentStack(int skip) {
    void* addresses[kMaximumFrames];
    // At most 64 frames are captured; a deeper stack loses its outermost frames.
    const int count = ::backtrace(addresses, kMaximumFrames);
    // backtrace_symbols returns one malloc'd block; when it fails and gives null, every frame
    // becomes "?".
    std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(addresses, count), &std::free);
    std::vector<std::string> frames;
    // This function's own frame is never of interest.
    for (int i = 1 + skip; i < count; ++i)
        frames.push_back(symbols ? ReadableFrame(symbols.get()[i]) : std::string("?"));
    return frames;
}

std::string CrashLog::TimeNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    // The 19 characters and the terminator fit in 32.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string CrashLog::ThreadName() {
    std::ostringstream name;
    // gettid equals getpid only on the process's initial thread.
    name << ::gettid() << (::gettid() == ::getpid() ? " (main)" : "");
    return name.str();
}

std::string CrashLog::Build(const Details& details) {
    std::ostringstream log;
    log << "Vantrel " << details.programVersion << " - unexpected error\n";
    log << kClassLabel << details.errorClass << '\n';
    log << "Message: " << details.message << '\n';
    log << "Time: " << details.time << '\n';
    log << "Thread: " << details.thread << '\n';
    log << "Last start-up step: ";
    // Any negative checkpoint prints "none".
    if (details.lastCheckpoint >= 0)
        log << details.lastCheckpoint;
    else
        log << "none";
    log << "\n\nStack trace:\n";
    for (std::size_t i = 0; i < details.stack.size(); ++i)
        log << "  #" << i << ' ' << details.stack[i] << '\n';
    // Lines are built with '\n' and converted at the end.
    return TKeelWebParser::AdjustLineBreaks(log.str());
}

std::string CrashLog::ErrorClassOf(std::string_view log) {
    const auto start = log.find(kClassLabel);
    if (start == std::string_view::npos)
        return {};
    const auto from = start + kClassLabel.size();
    // The class ends at the first CR or LF, or at the end of the log when neither follows.
    const auto end = log.find_first_of("\r\n", from);
    return std::string(log.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
}

std::expected<void, Error> CrashLog::WriteDump(const std::filesystem::path& file, std::string_view log) {
    std::string text(log);
    // The extra CR LF follows the log's own final line break.
    text += "\r\n";
    return WriteFileAtomically(file, text);
}

} // namespace vantrel
