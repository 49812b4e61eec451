#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// The coding of the values of section "Components", which lets line breaks and leading spaces
// survive the INI layout (one line per value, values trimmed on reading): a line break is stored
// as a pilcrow and each leading space as a broken bar.

inline constexpr std::string_view kPilcrow = "\xC2\xB6";   // U+00B6 in UTF-8
inline constexpr std::string_view kBrokenBar = "\xC2\xA6"; // U+00A6 in UTF-8

// A control's text as the file stores it: every line break (CR LF, LF or a lone CR) becomes a
// pilcrow and each leading space a broken bar.
std::string EncodeComponentText(std::string_view text);

// A stored value as the control shows it: every pilcrow becomes a line feed and every broken bar,
// wherever it stands, a space.
std::string DecodeComponentText(std::string_view value);

// Empty or spaces only; such texts are not worth translating.
bool IsBlankText(std::string_view text);

} // namespace vantrel
