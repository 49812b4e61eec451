#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// The MD5 digest (RFC 1321) of the bytes as 32 lowercase hexadecimal digits, high nibble first.
std::string Md5Hex(std::string_view bytes);

} // namespace vantrel
