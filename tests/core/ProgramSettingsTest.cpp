/*
 * Tests ProgramSettings, a typed view of keys in an IniFile. Window values sit in [settings] under
 * fs, fx, fy, fw and fh, and the member name sits in [membership] under m. Each list's layout sits
 * in [lists] under the list's name followed by _widths, _sort, _descending and _fontsize. Reading
 * creates no file, while each setter writes the file with CRLF line ends and a blank line between
 * sections. A placement is read only when all four numbers are present. A layout is read only when
 * its widths give exactly one number per column, none negative, and its sort column is below the
 * column count.
 */
#include "core/app/ProgramSettings.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(ProgramSettingsTest, NothingIsStoredBeforeTheFirstWrite) {
    test::TempDir dir;
    IniFile file(dir / "Vantrel.ini");
    const ProgramSettings settings(file);
    // An unset member name reads as empty, while the other getters give no value.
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
    // The four values are x, y, width and height, stored as fx, fy, fw and fh.
    settings.SetPlacement({30, 40, 800, 500});
    settings.SetMemberName("Ada");
    // Sections appear in the order they were first written, and booleans are stored as 1 or 0.
    EXPECT_EQ(dir.Read("Vantrel.ini"),
              "[settings]\r\nfs=1\r\nfx=30\r\nfy=40\r\nfw=800\r\nfh=500\r\n\r\n[membership]\r\nm=Ada\r\n");
    EXPECT_EQ(settings.RememberPlacement(), true);
    const auto placement = settings.Placement();
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->x, 30);
    EXPECT_EQ(placement->height, 500);
    EXPECT_EQ(settings.MemberName(), "Ada");

    // False is stored as a value of its own, so it reads back as false rather than as no value.
    settings.SetRememberPlacement(false);
    EXPECT_EQ(settings.RememberPlacement(), false);
}

TEST(ProgramSettingsTest, APlacementNeedsAllFourValues) {
    test::TempDir dir;
    dir.Write("Vantrel.ini", "[settings]\r\nfx=30\r\nfy=40\r\nfw=800\r\n");
    IniFile file(dir / "Vantrel.ini");
    EXPECT_FALSE(ProgramSettings(file).Placement().has_value());
}

TEST(ProgramSettingsTest, AListLayoutRoundTripsThroughTheListsSection) {
    test::TempDir dir;
    IniFile file(dir / "Vantrel.ini");
    ProgramSettings settings(file);
    EXPECT_FALSE(settings.Layout("allgames", 3).has_value());
    // Fields in order: column widths, sort column, descending, font points.
    settings.SetLayout("allgames", {{125, 60, 80}, 2, true, 11});
    EXPECT_EQ(dir.Read("Vantrel.ini"), "[lists]\r\nallgames_widths=125,60,80\r\nallgames_sort=2\r\n"
                                       "allgames_descending=1\r\nallgames_fontsize=11\r\n");
    const auto layout = settings.Layout("allgames", 3);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->widths, (std::vector<int>{125, 60, 80}));
    EXPECT_EQ(layout->sortSection, 2);
    EXPECT_TRUE(layout->descending);
    EXPECT_EQ(layout->fontPoints, 11);
    EXPECT_FALSE(settings.Layout("mygames", 3).has_value()) << "each list has its own";
}

TEST(ProgramSettingsTest, ALayoutThatDoesNotFitTheListIsIgnored) {
    // Two widths and four widths are both wrong for three columns. A non-number, a negative
    // number, an empty field and an empty list are each refused.
    const char* widths[] = {"125,60", "125,60,80,90", "125,x,80", "125,-5,80", "125,,80", ""};
    for (const char* text : widths) {
        test::TempDir dir;
        dir.Write("Vantrel.ini", std::string("[lists]\r\nallgames_widths=") + text + "\r\nallgames_sort=0\r\n");
        IniFile file(dir / "Vantrel.ini");
        EXPECT_FALSE(ProgramSettings(file).Layout("allgames", 3).has_value()) << text;
    }
    // With three columns the sort column must be 0, 1 or 2, so 3, -1 and a non-number are refused.
    for (const char* sort : {"3", "-1", "x"}) {
        test::TempDir dir;
        dir.Write("Vantrel.ini", std::string("[lists]\r\nallgames_widths=1,2,3\r\nallgames_sort=") + sort + "\r\n");
        IniFile file(dir / "Vantrel.ini");
        EXPECT_FALSE(ProgramSettings(file).Layout("allgames", 3).has_value()) << sort;
    }
}

} // namespace
} // namespace vantrel
