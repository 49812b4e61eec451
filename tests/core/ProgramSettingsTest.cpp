#include "core/app/ProgramSettings.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(ProgramSettingsTest, NothingIsStoredBeforeTheFirstWrite) {
    test::TempDir dir;
    IniFile file(dir / "Vantrel.ini");
    const ProgramSettings settings(file);
    EXPECT_EQ(settings.MemberName(), "");
    EXPECT_EQ(settings.LegacyPassword(), std::nullopt);
    EXPECT_EQ(settings.RememberPlacement(), std::nullopt);
    EXPECT_FALSE(settings.Placement().has_value());
    EXPECT_FALSE(std::filesystem::exists(dir / "Vantrel.ini")) << "reading creates nothing";
}

TEST(ProgramSettingsTest, ValuesGoToTheirSectionsAndKeys) {
    test::TempDir dir;
    IniFile file(dir / "Vantrel.ini");
    ProgramSettings settings(file);
    settings.SetRememberPlacement(true);
    settings.SetPlacement({30, 40, 800, 500});
    settings.SetMemberName("Ada");
    EXPECT_EQ(dir.Read("Vantrel.ini"),
              "[settings]\r\nfs=1\r\nfx=30\r\nfy=40\r\nfw=800\r\nfh=500\r\n\r\n[membership]\r\nm=Ada\r\n");
    EXPECT_EQ(settings.RememberPlacement(), true);
    const auto placement = settings.Placement();
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->x, 30);
    EXPECT_EQ(placement->height, 500);
    EXPECT_EQ(settings.MemberName(), "Ada");

    settings.SetRememberPlacement(false);
    EXPECT_EQ(settings.RememberPlacement(), false);
}

TEST(ProgramSettingsTest, APlacementNeedsAllFourValues) {
    test::TempDir dir;
    dir.Write("Vantrel.ini", "[settings]\r\nfx=30\r\nfy=40\r\nfw=800\r\n");
    IniFile file(dir / "Vantrel.ini");
    EXPECT_FALSE(ProgramSettings(file).Placement().has_value());
}

} // namespace
} // namespace vantrel
