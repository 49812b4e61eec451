#include "core/workbench/DevTeamPage.h"

#include "core/support/TextRules.h"

#include <cstdlib>

namespace vantrel {

std::optional<std::string> DevTeamPage::Address(const IniFile& settings, std::optional<std::string_view> teamCode) {
    if (!settings.FileExists() || !teamCode || teamCode->empty())
        return std::nullopt;
    if (!SameCode(settings.ReadString("devteam", "r", ""), *teamCode))
        return std::nullopt;
    const std::string address = settings.ReadString("devteam", "s", "");
    if (Trim(address).empty())
        return std::nullopt;
    return address;
}

std::optional<std::string> DevTeamPage::TeamCodeFromEnvironment() {
    const char* code = std::getenv(kCodeVariable);
    if (code == nullptr || *code == '\0')
        return std::nullopt;
    return std::string(code);
}

// Every character of the expected code is looked at whatever the given one holds, so that the
// time taken tells nothing about how much of a guess was right.
bool DevTeamPage::SameCode(std::string_view given, std::string_view expected) {
    if (expected.empty())
        return false;
    unsigned difference = given.size() == expected.size() ? 0U : 1U;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const unsigned char wanted = static_cast<unsigned char>(expected[i]);
        const unsigned char got =
            i < given.size() ? static_cast<unsigned char>(given[i]) : static_cast<unsigned char>(~wanted);
        difference |= static_cast<unsigned>(wanted ^ got);
    }
    return difference == 0;
}

} // namespace vantrel
