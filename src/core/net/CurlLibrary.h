#pragma once

#include <curl/curl.h>
#include <expected>
#include <string>

namespace vantrel {

// libcurl, opened when the first transfer needs it instead of when the program starts. The library
// and the thirty others it brings (TLS, Kerberos, LDAP, ...) take most of the start of a command
// that reads the database and transfers nothing; a program that never goes on the network never
// maps them.
class CurlLibrary {
public:
    // The program's copy, opened and set up on first use; throws std::runtime_error, naming the
    // cause, when the library cannot be opened or set up.
    static const CurlLibrary& Get();
    // Opens the library of that name and finds every function below in it; the cause when it cannot.
    static std::expected<CurlLibrary, std::string> Open(const char* name);

    // The name the packaged library goes by, its ABI's version included.
    static constexpr const char* kLibraryName = "libcurl.so.4";

    decltype(&curl_global_init) GlobalInit = nullptr;
    decltype(&curl_easy_init) EasyInit = nullptr;
    decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&curl_easy_reset) EasyReset = nullptr;
    decltype(&curl_easy_setopt) EasySetopt = nullptr;
    decltype(&curl_easy_perform) EasyPerform = nullptr;
    decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
    decltype(&curl_slist_append) SlistAppend = nullptr;
    decltype(&curl_slist_free_all) SlistFreeAll = nullptr;
};

} // namespace vantrel
