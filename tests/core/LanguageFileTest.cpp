/*
 * Checks that LanguageFile reads language files in either UTF-8 or Windows-1252 and hands back
 * UTF-8 text, and that reading leaves the file's bytes alone. The first write rewrites the whole
 * file as UTF-8. Section and key names are looked up regardless of letter case. ReadSection
 * returns the entries in file order, and DecodeComponentText turns their broken-bar and pilcrow
 * marks into spaces and line breaks. A refused write throws a runtime_error that names the path,
 * and DisplayNameFromFileName builds a name from a file name alone.
 */
#include "core/localization/LanguageFile.h"

#include "core/localization/ComponentText.h"
#include "support/TempDir.h"
#include "support/TestData.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace vantrel {
namespace {

// Bytes that are not UTF-8 (Windows-1252 texts) are written as octal escapes, which, unlike hex
// escapes, cannot run on into the letters after them.

class LanguageFileTest : public ::testing::Test {
protected:
    // A temporary folder per test, which the files under test are written into and read back from.
    test::TempDir dir;
};

TEST_F(LanguageFileTest, ReadsAnOlderWindows1252FileAsSuch) {
    dir.Write("fr.lng", "[Language]\r\n"
                        "name = Fran\347ais \r\n"
                        "[Components]\r\n"
                        "main_form.lbl_a.Caption=Deux\266lignes\r\n"
                        "main_form.lbl_b.Caption=\246\246D\351j\340\r\n");
    // The spaces around the name's value must be trimmed, since DisplayName has to equal the bare
    // name.
    const LanguageFile file(dir / "fr.lng");
    EXPECT_EQ(file.DisplayName(), "Français");
    const auto components = file.ReadSection(LanguageFile::kComponentsSection);
    ASSERT_EQ(components.size(), 2u);
    // Each broken bar becomes one space and the pilcrow becomes a line break, so the two bars give
    // the two leading spaces of the second text.
    EXPECT_EQ(DecodeComponentText(components[0].second), "Deux\nlignes");
    EXPECT_EQ(DecodeComponentText(components[1].second), "  Déjà");
}

// tests/data/languages/francais.lng as a translator's older system saved it: Windows-1252 with
// CR LF, the component texts coded with the bytes 0xA6 (broken bar) and 0xB6 (pilcrow).
TEST_F(LanguageFileTest, ReadsAWindows1252FileFromAnOlderSystem) {
    const std::string original = test::ReadTestData("languages/francais.lng");
    // Guards the fixture: if its line ends or its encoding were converted on disk, the test would
    // no longer cover the older format, and it says so.
    ASSERT_NE(original.find("\r\n"), std::string::npos) << "the fixture lost its CR LF line ends";
    ASSERT_NE(original.find('\xA6'), std::string::npos) << "the fixture lost its Windows-1252 bytes";
    const auto path = dir.Write("languages/francais.lng", original);

    const LanguageFile file(path);
    EXPECT_EQ(file.DisplayName(), "Français");
    // ReadSection converts the text to UTF-8 but keeps the marks as characters; only
    // DecodeComponentText replaces them.
    EXPECT_EQ(file.ReadSection(LanguageFile::kComponentsSection),
              (LanguageFile::Entries{
                  {"main_form.tab_allgames.Caption", "Tous les jeux"},
                  {"main_form.lbl_header_title.Caption", "¦¦Titre : n/d"},
                  {"register_form.lbl_instruction.Caption",
                   "Une fois inscrit,¶saisissez vos informations de membre ci-dessous."},
              }));
    EXPECT_EQ(DecodeComponentText(
                  file.ReadString(LanguageFile::kComponentsSection, "main_form.lbl_header_title.Caption", "")),
              "  Titre : n/d");
    EXPECT_EQ(DecodeComponentText(
                  file.ReadString(LanguageFile::kComponentsSection, "register_form.lbl_instruction.Caption", "")),
              "Une fois inscrit,\nsaisissez vos informations de membre ci-dessous.");
    EXPECT_EQ(file.ReadString(LanguageFile::kMessagesSection, "STR_ENJOY", ""), "Bon appétit !");
    EXPECT_EQ(file.ReadString(LanguageFile::kMessagesSection, "STR_LOADING_GAMES", ""), "Chargement du jeu %s sur %s.");
    // Comparing with the original bytes shows that none of the reads rewrote the file.
    EXPECT_EQ(dir.Read("languages/francais.lng"), original) << "reading must not convert the file";
}

TEST_F(LanguageFileTest, ReadsAUtf8FileUnchanged) {
    // Read as Windows-1252, these bytes would become "FranÃ§ais".
    dir.Write("fr.lng", "[language]\nNAME=Français\n");
    // A lower-case section name and an upper-case key still find the name.
    EXPECT_EQ(LanguageFile(dir / "fr.lng").DisplayName(), "Français");
}

TEST_F(LanguageFileTest, AWriteConvertsAnOlderFileToUtf8AsAWhole) {
    dir.Write("fr.lng", "[Language]\r\nname=Fran\347ais\r\n[Messages]\r\nSTR_HELLO=All\364\r\n");
    LanguageFile file(dir / "fr.lng");
    file.Write(LanguageFile::kMessagesSection, "STR_ENJOY", "Bon appétit !");
    // The new key goes at the end of its section, the older text is converted to UTF-8, and the
    // file's CR LF line ends are kept.
    EXPECT_EQ(dir.Read("fr.lng"),
              "[Language]\r\nname=Français\r\n[Messages]\r\nSTR_HELLO=Allô\r\nSTR_ENJOY=Bon appétit !\r\n");
    // A lower-case key finds STR_HELLO, and its value comes back as UTF-8 after the rewrite.
    EXPECT_EQ(file.ReadString(LanguageFile::kMessagesSection, "str_hello", ""), "Allô");
}

TEST_F(LanguageFileTest, ARefusedWriteNamesTheFile) {
    // A folder that is a plain file refuses every write, whoever runs the test.
    dir.Write("languages", "not a folder");
    // The path runs through the plain file, so creating english.lng inside it has to fail.
    const auto path = dir / "languages" / "english.lng";
    LanguageFile file(path);
    try {
        file.WriteDisplayName("English");
        FAIL() << "the write was not refused";
    } catch (const std::runtime_error& error) {
        // Only the start of the message is fixed, so more detail may follow the path.
        EXPECT_TRUE(std::string(error.what()).starts_with("Unable to write to " + path.string())) << error.what();
    }
}

TEST(LanguageFileNameTest, MakesDisplayNamesFromFileNames) {
    // The name is the part before the first dot with its first letter raised to upper case; a name
    // without a dot is used whole, and digits stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"german.lng", "German"}, {"deutsch.v2.lng", "Deutsch"}, {"Español.lng", "Español"}, {"x", "X"},
        {"1337.lng", "1337"},
    };
    for (const auto& [fileName, displayName] : cases)
        EXPECT_EQ(LanguageFile::DisplayNameFromFileName(fileName), displayName) << fileName;
}

} // namespace
} // namespace vantrel
