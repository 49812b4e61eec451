#include "core/net/CurlLibrary.h"

#include <dlfcn.h>
#include <stdexcept>

namespace vantrel {
namespace {

// The reason dlopen or dlsym gave for its last failure.
std::string LastLoaderError() {
    const char* reason = dlerror();
    return reason != nullptr ? reason : "unknown reason";
}

// Points the function at the library's symbol; names the first symbol missing.
template <typename Function> void Find(void* library, const char* symbol, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(dlsym(library, symbol));
    if (function == nullptr && missing.empty())
        missing = symbol;
}

CurlLibrary OpenAndSetUp() {
    auto library = CurlLibrary::Open(CurlLibrary::kLibraryName);
    if (!library)
        throw std::runtime_error("libcurl could not be loaded: " + library.error());
    if (library->GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw std::runtime_error("libcurl could not be initialised");
    return *library;
}

} // namespace

std::expected<CurlLibrary, std::string> CurlLibrary::Open(const char* name) {
    // Kept open for the rest of the program: its handles and connections may outlive any caller.
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return std::unexpected(LastLoaderError());
    CurlLibrary library;
    std::string missing;
    Find(handle, "curl_global_init", library.GlobalInit, missing);
    Find(handle, "curl_easy_init", library.EasyInit, missing);
    Find(handle, "curl_easy_cleanup", library.EasyCleanup, missing);
    Find(handle, "curl_easy_reset", library.EasyReset, missing);
    Find(handle, "curl_easy_setopt", library.EasySetopt, missing);
    Find(handle, "curl_easy_perform", library.EasyPerform, missing);
    Find(handle, "curl_easy_getinfo", library.EasyGetinfo, missing);
    Find(handle, "curl_slist_append", library.SlistAppend, missing);
    Find(handle, "curl_slist_free_all", library.SlistFreeAll, missing);
    if (!missing.empty()) {
        dlclose(handle);
        return std::unexpected(std::string(name) + " has no " + missing);
    }
    return library;
}

const CurlLibrary& CurlLibrary::Get() {
    // Set up once, thread-safely, before the first transfer; a failure is thrown again to every
    // caller, as the static is not initialised.
    static const CurlLibrary library = OpenAndSetUp();
    return library;
}

} // namespace vantrel
