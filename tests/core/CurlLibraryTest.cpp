/*
 * Checks that CurlLibrary::Open loads libcurl at run time and resolves every function pointer the
 * transport uses, and that a failed load gives a reason that names the library.
 */
#include "core/net/CurlLibrary.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(CurlLibraryTest, ThePackagedLibraryOpensWithEveryFunction) {
    const auto library = CurlLibrary::Open(CurlLibrary::kLibraryName);
    ASSERT_TRUE(library) << library.error();
    for (const void* function :
         {reinterpret_cast<const void*>(library->GlobalInit), reinterpret_cast<const void*>(library->EasyInit),
          reinterpret_cast<const void*>(library->EasyCleanup), reinterpret_cast<const void*>(library->EasyReset),
          reinterpret_cast<const void*>(library->EasySetopt), reinterpret_cast<const void*>(library->EasyPerform),
          reinterpret_cast<const void*>(library->EasyGetinfo), reinterpret_cast<const void*>(library->SlistAppend),
          reinterpret_cast<const void*>(library->SlistFreeAll)})
        EXPECT_NE(function, nullptr);
    // Making a handle and setting an option shows the pointers can be called; no request is
    // performed, so nothing needs to listen on the port.
    CURL* handle = library->EasyInit();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(library->EasySetopt(handle, CURLOPT_URL, "http://127.0.0.1:9/"), CURLE_OK);
    library->EasyCleanup(handle);
}

TEST(CurlLibraryTest, ALibraryThatIsMissingOrNotLibcurlIsNamedInTheReason) {
    const auto missing = CurlLibrary::Open("libvantrel-no-such-library.so.4");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("libvantrel-no-such-library.so.4"), std::string::npos) << missing.error();

    // libz loads but lacks curl_global_init, so the reason names that missing symbol rather than a
    // failed load.
    const auto other = CurlLibrary::Open("libz.so.1");
    ASSERT_FALSE(other);
    EXPECT_EQ(other.error(), "libz.so.1 has no curl_global_init");
}

} // namespace
} // namespace vantrel
