#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// The two encodings a language file can come in: UTF-8, which the program writes, and
// Windows-1252, the 8-bit code page of files written by translators on older systems.

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The Windows-1252 bytes as UTF-8. The five bytes the code page leaves unassigned become the C1
// control characters of the same number, as the Windows conversion does.
std::string Windows1252ToUtf8(std::string_view bytes);

} // namespace vantrel
