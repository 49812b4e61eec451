#pragma once

#include "core/settings/IniFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The developer team's web page, opened from the entry editor. Its address is key "s" of the
// settings' "devteam" section; the page opens only when key "r" there holds the team's access
// code, which the program takes from its environment and never stores. Without a team code the
// page never opens.
class DevTeamPage {
public:
    static constexpr const char* kCodeVariable = "VANTREL_DEVTEAM_CODE";

    // The page's address, when the settings file exists, the stored code is the team code and
    // the address is not blank.
    static std::optional<std::string> Address(const IniFile& settings, std::optional<std::string_view> teamCode);
    // The team code of the environment; none when it is unset or empty.
    static std::optional<std::string> TeamCodeFromEnvironment();
    // Compares two codes in a time that does not depend on where they differ.
    static bool SameCode(std::string_view given, std::string_view expected);
};

} // namespace vantrel
