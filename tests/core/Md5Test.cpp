/*
 * Checks Md5Hex against known lowercase hexadecimal digests, including inputs that hold a zero
 * byte or a byte above 127.
 */
#include "core/support/Md5.h"

#include <gtest/gtest.h>
#include <string>

namespace vantrel {
namespace {

// The test suite of RFC 1321, and a text longer than one 64-byte block with bytes above 127.
TEST(Md5Test, DigestsMatchTheReferenceValues) {
    const struct {
        std::string text;
        std::string digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // The 80-character text spans two 64-byte blocks, so the padding that runs into a second block
    // is covered.
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(Md5Hex(text), digest) << '"' << text << '"';
}

TEST(Md5Test, ZeroAndHighBytesCount) {
    EXPECT_EQ(Md5Hex(std::string(1, '\0')), "93b885adfe0da089cdf634904fd59f71");
    // The string is built with an explicit length of 3 so the zero byte stays in it, and that byte
    // must change the digest.
    EXPECT_NE(Md5Hex(std::string("a\0b", 3)), Md5Hex("ab"));
    // A lone byte above 127, which a signed char would hold as a negative value.
    EXPECT_EQ(Md5Hex("\xff"), "00594fd4f42ba43fc1ca0427a0576295");
}

} // namespace
} // namespace vantrel
