/*
 * Tests whether the developer-team page opens. DevTeamPage::Address gives the stored address only
 * when the settings file has a devteam section whose r key equals the team code exactly and whose
 * s key is not blank. TeamCodeFromEnvironment reads the code from the variable named by
 * kCodeVariable and treats an empty value as unset.
 */
#include "core/workbench/DevTeamPage.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(DevTeamPageTest, OpensOnlyWithTheTeamCodeAndAnAddress) {
    struct Case {
        const char* name;
        const char* settings; // nullptr: no settings file
        std::optional<std::string_view> teamCode;
        std::optional<std::string> address;
    };
    // Codes that are one character off, one shorter or one longer all fail, so the whole string
    // must match. An empty code never opens the page, even when the stored code is empty too.
    const std::vector<Case> cases = {
        {"matching code", "[devteam]\r\nr=s3cret\r\ns=https://team.example/\r\n", "s3cret", "https://team.example/"},
        {"no settings file", nullptr, "s3cret", std::nullopt},
        {"no devteam section", "[settings]\r\nfs=1\r\n", "s3cret", std::nullopt},
        {"different code", "[devteam]\r\nr=s3cre7\r\ns=https://team.example/\r\n", "s3cret", std::nullopt},
        {"code too short", "[devteam]\r\nr=s3cre\r\ns=https://team.example/\r\n", "s3cret", std::nullopt},
        {"code too long", "[devteam]\r\nr=s3crets\r\ns=https://team.example/\r\n", "s3cret", std::nullopt},
        {"blank address", "[devteam]\r\nr=s3cret\r\ns=   \r\n", "s3cret", std::nullopt},
        {"no team code", "[devteam]\r\nr=s3cret\r\ns=https://team.example/\r\n", std::nullopt, std::nullopt},
        {"empty team code, empty stored code", "[devteam]\r\nr=\r\ns=https://team.example/\r\n", "", std::nullopt},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh folder, so a settings file written for one case is never seen by
        // the next.
        test::TempDir dir;
        if (c.settings)
            dir.Write("Vantrel.ini", c.settings);
        const IniFile settings(dir / "Vantrel.ini");
        EXPECT_EQ(DevTeamPage::Address(settings, c.teamCode), c.address) << c.name;
    }
}

TEST(DevTeamPageTest, TheTeamCodeComesFromTheEnvironment) {
    ::setenv(DevTeamPage::kCodeVariable, "abc", 1);
    EXPECT_EQ(DevTeamPage::TeamCodeFromEnvironment(), "abc");
    ::setenv(DevTeamPage::kCodeVariable, "", 1);
    EXPECT_EQ(DevTeamPage::TeamCodeFromEnvironment(), std::nullopt);
    ::unsetenv(DevTeamPage::kCodeVariable);
    EXPECT_EQ(DevTeamPage::TeamCodeFromEnvironment(), std::nullopt);
}

} // namespace
} // namespace vantrel
