/*
 * Hashes bytes with nettle's MD5 and spells the 16-byte digest as hex, two digits a byte.
 */
#include "core/support/Md5.h"

#include <array>
#include <nettle/md5.h>

namespace vantrel {

std::string Md5Hex(std::string_view bytes) {
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    std::array<std::uint8_t, MD5_DIGEST_SIZE> digest{};
    md5_digest(&context, digest.size(), digest.data());

    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest) {
        // High nibble first: the byte 0x3a becomes "3" then "a".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0f];
    }
    return hex;
}

} // namespace vantrel
