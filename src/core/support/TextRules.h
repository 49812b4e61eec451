#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// Small text rules shared by every subsystem.

// The text read as a signed 32-bit integer: optional leading blanks, an optional sign, then decimal
// digits, or hexadecimal digits after "$", "x" or "X". Any other text, the empty text included,
// gives the default. Never fails.
std::int32_t ParseInt(std::string_view text, std::int32_t defaultValue);

// The text without blanks and without the characters \ / : * ? " < > |
std::string SafeFileName(std::string_view text);

// "1" for true, "0" for false.
std::string FlagText(bool value);

// ASCII letter case is ignored; other bytes compare as they are.
bool EqualsIgnoreCase(std::string_view left, std::string_view right);
bool LessIgnoreCase(std::string_view left, std::string_view right);
std::string ToLowerAscii(std::string_view text);

// Without leading and trailing blanks, tabs and line-end characters.
std::string_view Trim(std::string_view text);

} // namespace vantrel
