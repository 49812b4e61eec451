#include "gui/support/ThrowSite.h"

#include "core/bugreport/CrashLog.h"

#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <typeinfo>

namespace vantrel {
namespace {

constexpr int kMaximumFrames = 64;

// Only the addresses are kept at the throw: turning them into names costs far more, and most
// exceptions are never reported.
thread_local void* lastFrames[kMaximumFrames];
thread_local int lastFrameCount = 0;

using ThrowFunction = void (*)(void*, std::type_info*, void (*)(void*));

} // namespace

std::vector<std::string> ThrowSite::LastStack() {
    std::vector<std::string> frames;
    char** symbols = ::backtrace_symbols(lastFrames, lastFrameCount);
    // The first frame is the throw hook itself.
    for (int i = 1; i < lastFrameCount; ++i)
        frames.push_back(symbols != nullptr ? CrashLog::ReadableFrame(symbols[i]) : std::string("?"));
    std::free(symbols);
    return frames;
}

} // namespace vantrel

// Every C++ throw of the program passes here on its way to the C++ runtime's own function, which
// is found once by name. Interposing on it is how the stack at the throw is kept.
namespace __cxxabiv1 {
extern "C" void __cxa_throw(void* thrown, std::type_info* type, void (*destroy)(void*)) {
    static const auto runtimeThrow = reinterpret_cast<vantrel::ThrowFunction>(::dlsym(RTLD_NEXT, "__cxa_throw"));
    vantrel::lastFrameCount = ::backtrace(vantrel::lastFrames, vantrel::kMaximumFrames);
    runtimeThrow(thrown, type, destroy);
    __builtin_unreachable();
}
} // namespace __cxxabiv1
