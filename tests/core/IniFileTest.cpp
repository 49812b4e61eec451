/*
 * Tests an INI settings file against a real file in a temporary folder. Reads answer the given
 * default when the file, section or key is missing or the value doesn't parse, and section and key
 * names match regardless of letter case. Writes create the file with CRLF line ends and otherwise
 * keep its layout, comments and spelling. Each read sees the file as it stands on disk, so changes
 * from elsewhere show up. A refused write throws, or goes to a handler once if one is set.
 */
#include "core/settings/IniFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <vector>

namespace vantrel {
namespace {

class IniFileTest : public ::testing::Test {
protected:
    // Declared before ini, so the folder exists when ini takes its path from it.
    test::TempDir dir;
    IniFile ini{dir / "Vantrel.ini"};
};

TEST_F(IniFileTest, MissingFileAnswersDefaultsAndTheFirstWriteCreatesIt) {
    EXPECT_FALSE(ini.FileExists());
    EXPECT_FALSE(ini.KeyExists("settings", "fs"));
    EXPECT_EQ(ini.ReadString("settings", "language", "english.lng"), "english.lng");
    EXPECT_EQ(ini.ReadInteger("settings", "fx", -5), -5);
    EXPECT_TRUE(ini.ReadBool("settings", "fs", true));

    ini.WriteBool("settings", "fs", true);
    EXPECT_TRUE(ini.FileExists());
    // A new file gets CRLF line ends, and true is stored as 1.
    EXPECT_EQ(dir.Read("Vantrel.ini"), "[settings]\r\nfs=1\r\n");
}

TEST_F(IniFileTest, NamesIgnoreLetterCaseAndValuesAreTrimmed) {
    // LF line ends, a capitalised section name and padded spaces around a value, all of which the
    // reads must see through.
    dir.Write("Vantrel.ini", "[Settings]\nFX =  120  \nfs=7\nbad=abc\n");
    EXPECT_EQ(ini.ReadInteger("SETTINGS", "fx", 0), 120);
    EXPECT_EQ(*ini.Read("settings", "FX"), "120");
    // A non-zero number such as 7 reads as true.
    EXPECT_TRUE(ini.ReadBool("settings", "fs", false));
    // "abc" is no integer, so the default 3 comes back.
    EXPECT_EQ(ini.ReadInteger("settings", "bad", 3), 3);
    EXPECT_FALSE(ini.KeyExists("membership", "fx"));
}

TEST_F(IniFileTest, TheFirstOfDuplicateSectionsAndKeysWins) {
    // [A] matches [a] regardless of case, but only the first section is read, so j=4 in the second
    // stays unseen, and k=2 loses to k=1.
    dir.Write("Vantrel.ini", "[a]\nk=1\nk=2\n[A]\nk=3\nj=4\n");
    EXPECT_EQ(*ini.Read("a", "k"), "1");
    EXPECT_FALSE(ini.Read("a", "j").has_value());
}

TEST_F(IniFileTest, WritesKeepTheLayoutOfTheFile) {
    dir.Write("Vantrel.ini", "; comment\r\n[settings]\r\nfs=1\r\nfx=10\r\n\r\n[membership]\r\nm=joe\r\n");
    ini.WriteInteger("SETTINGS", "FS", 0);   // rewritten in place, original spelling kept
    ini.WriteInteger("settings", "fw", 800); // new key after the section's last key
    ini.Write("devteam", "r", "code");       // new section at the end
    // The new key goes before the blank line that ends its section, and the new section is
    // preceded by a blank line of its own.
    EXPECT_EQ(dir.Read("Vantrel.ini"), "; comment\r\n[settings]\r\nfs=0\r\nfx=10\r\nfw=800\r\n\r\n"
                                       "[membership]\r\nm=joe\r\n\r\n[devteam]\r\nr=code\r\n");
}

TEST_F(IniFileTest, SeesChangesOtherProgramsMakeToTheFile) {
    ini.Write("settings", "language", "english.lng");
    EXPECT_EQ(ini.ReadString("settings", "language", ""), "english.lng");
    // Rewritten behind ini's back; the read below must return the new value, with its inner spaces
    // kept.
    dir.Write("Vantrel.ini", "[settings]\nlanguage=deutsch.lng and more\n");
    EXPECT_EQ(ini.ReadString("settings", "language", ""), "deutsch.lng and more");
}

TEST_F(IniFileTest, ReadsAndWritesWholeSectionsAndErasesKeys) {
    ini.WriteSection("Messages", {{"STR_A", "eins"}, {"STR_B", "zwei"}});
    ini.Write("membership", "p", "secret");
    // Keys come back in written order and with their original spelling, although the section is
    // asked for in lower case.
    EXPECT_EQ(ini.ReadSection("messages"),
              (std::vector<std::pair<std::string, std::string>>{{"STR_A", "eins"}, {"STR_B", "zwei"}}));
    ini.EraseKey("Membership", "P");
    EXPECT_FALSE(ini.KeyExists("membership", "p"));
    // Erasing removes the whole line from the file, not just the key's visibility.
    EXPECT_EQ(dir.Read("Vantrel.ini").find("secret"), std::string::npos);
}

TEST(IniFileFailureTest, AWriteTheFileSystemRefusesThrows) {
    test::TempDir dir;
    // A plain file where a folder should be, so the INI file can't be created under it.
    dir.Write("not-a-folder", "x");
    IniFile ini(dir / "not-a-folder" / "Vantrel.ini");
    EXPECT_THROW(ini.Write("settings", "fs", "1"), std::runtime_error);
}

TEST(IniFileFailureTest, WithAHandlerARefusedWriteIsToldOnceAndTheFileLeftAlone) {
    test::TempDir dir;
    // The link's target is its own name, so it resolves to nothing.
    std::filesystem::create_symlink("Vantrel.ini", dir / "Vantrel.ini");
    IniFile ini(dir / "Vantrel.ini");
    std::vector<std::string> told;
    ini.SetWriteFailureHandler([&told](const std::string& why) { told.push_back(why); });
    EXPECT_NO_THROW(ini.Write("settings", "fs", "1"));
    EXPECT_NO_THROW(ini.WriteInteger("settings", "fx", 3));
    // The second refused write is not reported again.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("symbolic links"), std::string::npos) << told[0];
    // The write didn't replace the link with a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "Vantrel.ini"));
}

} // namespace
} // namespace vantrel
