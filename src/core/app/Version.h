#pragma once

#include <string_view>

namespace vantrel {

// The program's version as the web service sees it.
inline constexpr std::string_view kProgramVersion = "0.5.4";

} // namespace vantrel
