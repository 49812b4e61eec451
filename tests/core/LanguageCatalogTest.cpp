/*
 * Tests the catalog of language files kept in a folder under the program folder. The folder comes
 * from a path setting with its own separator rules, and nothing on disk is read or written until
 * it is set. The catalog lists .lng files and their display names, deriving and writing back
 * missing names, and keeps the current file in the settings INI file, falling back to English. It
 * reads component texts and messages from the current file and exports window texts and messages
 * into a language file. A refused write throws with the file's path.
 */
#include "core/localization/LanguageCatalog.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace vantrel {
namespace {

using Names = std::vector<std::string>;

// Member order matters: the catalog takes the program folder from dir and stores its choice
// through settings, so both are built before it.
class LanguageCatalogTest : public ::testing::Test {
protected:
    void WriteLanguage(std::string_view fileName, std::string_view text) const {
        dir.Write("languages/" + std::string(fileName), text);
    }
    std::string ReadLanguage(std::string_view fileName) const { return dir.Read("languages/" + std::string(fileName)); }
    // "(absent)" tells an unwritten setting apart from any stored value.
    std::string LanguageSetting() const { return settings.ReadString("settings", "language", "(absent)"); }

    test::TempDir dir;
    IniFile settings{dir / "Vantrel.ini"};
    LanguageCatalog catalog{dir.Path(), settings};
};

struct PathCase {
    const char* value;
    const char* path;
    const char* folder; // relative to the program folder
};

TEST_F(LanguageCatalogTest, LanguagesPathFollowsItsFolderRules) {
    // One separator is stripped from each end, so a doubled backslash keeps an inner one in the
    // path but not in the folder; inner backslashes become folder separators; an empty value is
    // the program folder itself.
    const PathCase cases[] = {
        {"languages", "languages", "languages/"},
        {"\\languages\\", "languages", "languages/"},
        {"\\\\twice\\\\", "\\twice\\", "twice/"},
        {"lang\\de", "lang\\de", "lang/de/"},
        {"/lang/", "lang", "lang/"},
        {"", "", ""},
    };
    for (const auto& [value, path, folder] : cases) {
        // A fresh catalog for each case, so no earlier path carries over.
        LanguageCatalog fresh(dir.Path(), settings);
        fresh.SetLanguagesPath(value);
        EXPECT_EQ(fresh.LanguagesPath(), path) << value;
        EXPECT_EQ(fresh.LanguagesFolder(), dir.Path() / folder) << value;
        // Setting the path also creates the folder.
        EXPECT_TRUE(std::filesystem::is_directory(fresh.LanguagesFolder())) << value;
    }
}

TEST_F(LanguageCatalogTest, ALanguagesPathOfSeparatorsOnlyChangesNothing) {
    catalog.SetLanguagesPath("languages");
    // A value of separators alone is ignored, and the earlier path stays.
    catalog.SetLanguagesPath("\\\\\\");
    EXPECT_EQ(catalog.LanguagesPath(), "languages");
    EXPECT_EQ(catalog.LanguagesFolder(), dir.Path() / "languages/");

    LanguageCatalog unset(dir.Path(), settings);
    unset.SetLanguagesPath("\\");
    // An empty folder path is how a catalog with no folder set looks.
    EXPECT_TRUE(unset.LanguagesFolder().empty());
}

TEST_F(LanguageCatalogTest, NoFileIsTouchedBeforeTheFolderIsSet) {
    MessageTable messages;
    messages.Add("STR_HELLO", "Hello");
    catalog.LoadLanguageSetting();
    catalog.LoadMessages(messages, true);
    WindowExport window("main_form", catalog.Exclusions());
    window.AddText("", "Caption", "Vantrel");
    catalog.ExportWindow(window, "english.lng");
    // Not even the settings file was created: loading the setting, exporting messages and
    // exporting a window all did nothing.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    EXPECT_TRUE(catalog.LanguageFiles().empty());
    EXPECT_EQ(catalog.GetComponentText("main_form.Caption", "default"), "default");
}

TEST_F(LanguageCatalogTest, ListsPlainFilesWithTheExactExtensionSortedIgnoringCase) {
    for (const char* name : {"b.lng", "A.lng", "c.LNG", "notes.txt", "x.lng.bak", ".lng", "deutsch.lng"})
        WriteLanguage(name, "");
    std::filesystem::create_directories(dir / "languages" / "folder.lng");
    catalog.SetLanguagesPath("languages");
    // Only plain files whose extension is exactly lower-case .lng and that have a name before it
    // count; c.LNG, .lng, x.lng.bak and the folder named folder.lng are left out. Sorting ignores
    // case, so A comes before b.
    EXPECT_EQ(catalog.LanguageFiles(), (Names{"A.lng", "b.lng", "deutsch.lng"}));
}

TEST_F(LanguageCatalogTest, ListLanguagesDerivesMissingDisplayNamesAndWritesThemBack) {
    WriteLanguage("german.lng", "[Components]\r\nmain_form.Caption=Vantrel\r\n");
    WriteLanguage("klingon.lng", "[Language]\r\nname=\r\n");
    WriteLanguage("francais.lng", "[Language]\r\nname=Français\r\n");
    catalog.SetLanguagesPath("languages");

    Names names{"already there"};
    catalog.ListLanguages(names);
    // Names are appended after what the vector already held. A missing or empty name is derived
    // from the file name with its first letter raised, so german.lng becomes German.
    EXPECT_EQ(names, (Names{"already there", "Français", "German", "Klingon"}));
    EXPECT_EQ(ReadLanguage("german.lng"),
              "[Components]\r\nmain_form.Caption=Vantrel\r\n\r\n[Language]\r\nname=German\r\n");
    EXPECT_EQ(ReadLanguage("klingon.lng"), "[Language]\r\nname=Klingon\r\n");
    // A file that already had a name is left unchanged.
    EXPECT_EQ(ReadLanguage("francais.lng"), "[Language]\r\nname=Français\r\n");
}

TEST_F(LanguageCatalogTest, OfTwoFilesWithOneDisplayNameTheOneSortingLastWins) {
    WriteLanguage("a_deutsch.lng", "[Language]\r\nname=Deutsch\r\n");
    WriteLanguage("B_deutsch.lng", "[Language]\r\nname=Deutsch\r\n");
    WriteLanguage("english.lng", "[Language]\r\nname=English\r\n");
    catalog.SetLanguagesPath("languages");
    // Files are taken in case-insensitive name order, so B_deutsch.lng comes after a_deutsch.lng
    // and wins.
    EXPECT_EQ(catalog.FileWithDisplayName("Deutsch"), "B_deutsch.lng");
    EXPECT_EQ(catalog.FileWithDisplayName("English"), "english.lng");
    // The display-name lookup is case-sensitive.
    EXPECT_EQ(catalog.FileWithDisplayName("deutsch"), std::nullopt);
    EXPECT_EQ(catalog.FileWithDisplayName("Klingon"), std::nullopt);

    catalog.SetLanguageFile("B_deutsch.lng");
    Names names;
    catalog.ListLanguages(names);
    EXPECT_EQ(catalog.IndexOfCurrentLanguage(names), 0);
}

struct IndexCase {
    const char* current;
    Names names;
    int index;
    Names namesAfter;
};

TEST_F(LanguageCatalogTest, IndexOfCurrentLanguageFallsBackToEnglish) {
    WriteLanguage("deutsch.lng", "[Language]\r\nname=Deutsch\r\n");
    WriteLanguage("english.lng", "[Language]\r\nname=English\r\n");
    catalog.SetLanguagesPath("languages");
    // The display name of the current file is matched regardless of case; an unknown file falls
    // back to English, which is appended if missing; Deutsch.lng names no file here, so it counts
    // as missing; an empty list becomes just English at index 0.
    const IndexCase cases[] = {
        {"deutsch.lng", {"Deutsch", "English"}, 0, {"Deutsch", "English"}},
        {"english.lng", {"Deutsch", "English"}, 1, {"Deutsch", "English"}},
        {"deutsch.lng", {"English", "DEUTSCH"}, 1, {"English", "DEUTSCH"}},
        {"klingon.lng", {"Deutsch", "English"}, 1, {"Deutsch", "English"}},
        {"klingon.lng", {"Deutsch"}, 1, {"Deutsch", "English"}},
        {"Deutsch.lng", {"Deutsch"}, 1, {"Deutsch", "English"}},
        {"klingon.lng", {}, 0, {"English"}},
    };
    // Bound by value, so each case's names is a copy that IndexOfCurrentLanguage may append to.
    for (auto [current, names, index, namesAfter] : cases) {
        catalog.SetLanguageFile(current);
        EXPECT_EQ(catalog.IndexOfCurrentLanguage(names), index) << current;
        EXPECT_EQ(names, namesAfter) << current;
    }
}

TEST_F(LanguageCatalogTest, AMissingLanguageFileKeepsItsSetting) {
    WriteLanguage("deutsch.lng", "[Language]\r\nname=Deutsch\r\n");
    catalog.SetLanguagesPath("languages");
    catalog.LoadLanguageSetting();
    // With no setting stored, english.lng is the default even though only deutsch.lng exists.
    EXPECT_EQ(catalog.CurrentLanguageFile(), "english.lng");

    settings.Write("settings", "language", "klingon.lng");
    catalog.LoadLanguageSetting();
    // The setting is taken as it stands although no such file exists.
    EXPECT_EQ(catalog.CurrentLanguageFile(), "klingon.lng");
    EXPECT_FALSE(catalog.LanguageFileExists("klingon.lng"));
    catalog.SaveLanguageSetting();
    EXPECT_EQ(LanguageSetting(), "klingon.lng");

    Names names{"Deutsch"};
    // The missing file's language falls back to English, which is appended because the list lacked
    // it.
    EXPECT_EQ(catalog.IndexOfCurrentLanguage(names), 1);
    EXPECT_EQ(names, (Names{"Deutsch", "English"}));
}

TEST_F(LanguageCatalogTest, LanguageFilesAreReadFromTheLanguagesFolderOnly) {
    // A setting that points out of the languages folder at the settings file itself.
    settings.Write("settings", "language", "../Vantrel.ini");
    WriteLanguage("deutsch.lng", "");
    catalog.SetLanguagesPath("languages");
    EXPECT_TRUE(catalog.LanguageFileExists("deutsch.lng"));
    EXPECT_FALSE(catalog.LanguageFileExists("../Vantrel.ini"));
    EXPECT_FALSE(catalog.LanguageFileExists(""));
    // Empty names and names that leave the folder never count as existing files.
    EXPECT_FALSE(catalog.LanguageFileExists(".."));
}

TEST_F(LanguageCatalogTest, SetLanguageFileRemembersTheChoice) {
    catalog.SetLanguagesPath("languages");
    catalog.SetLanguageFile("deutsch.lng");
    EXPECT_EQ(catalog.CurrentLanguageFile(), "deutsch.lng");
    // SetLanguageFile also writes the choice to the settings file at once.
    EXPECT_EQ(LanguageSetting(), "deutsch.lng");
}

TEST_F(LanguageCatalogTest, ComponentEntriesAreDecodedAndComponentTextsAreNot) {
    WriteLanguage("deutsch.lng", "[Components]\r\n"
                                 "main_form.Caption = Vantrel \r\n"
                                 "main_form.tab_mygames.Caption=Meine¦Spiele\r\n"
                                 "main_form.listview_allgames.HeaderSections.Item[1].Text=Erscheinungs¶datum\r\n");
    catalog.SetLanguagesPath("languages");
    catalog.SetLanguageFile("deutsch.lng");

    // Entries are decoded: values are trimmed, ¦ becomes a space and ¶ a line break.
    const auto entries = catalog.ComponentEntries("deutsch.lng");
    ASSERT_EQ(entries.size(), 3u);
    // The key splits at the first two dots into form, component and property, so main_form.Caption
    // has no component and the property keeps its own dots.
    EXPECT_EQ(entries[0].key, (LanguageKey{"main_form", "", "Caption"}));
    EXPECT_EQ(entries[0].text, "Vantrel");
    EXPECT_EQ(entries[1].text, "Meine Spiele");
    EXPECT_EQ(entries[2].key, (LanguageKey{"main_form", "listview_allgames", "HeaderSections.Item[1].Text"}));
    EXPECT_EQ(entries[2].text, "Erscheinungs\ndatum");
    EXPECT_TRUE(catalog.ComponentEntries("missing.lng").empty());

    // The lookup ignores case and returns the stored text undecoded; a key the file lacks gives
    // the default.
    EXPECT_EQ(catalog.GetComponentText("MAIN_FORM.tab_mygames.caption", "My Games"), "Meine¦Spiele");
    EXPECT_EQ(catalog.GetComponentText("main_form.tab_allgames.Caption", "All Games"), "All Games");
}

TEST_F(LanguageCatalogTest, ExportWritesTheDisplayNameThenTheComponents) {
    catalog.SetLanguagesPath("languages");
    // The excluded component's text is left out of the export.
    catalog.Exclusions().Add("main_form.chk_c04");
    WindowExport main("main_form", catalog.Exclusions());
    main.AddText("", "Caption", "Vantrel");
    main.AddText("chk_c04", "Caption", "HDTV");
    main.AddText("tab_mygames", "Caption", "My Games");
    // A new file starts with a [Language] section named after the file, then the window's texts in
    // [Components].
    catalog.ExportWindow(main, "english.lng");
    EXPECT_EQ(ReadLanguage("english.lng"), "[Language]\r\n"
                                           "name=English\r\n"
                                           "\r\n"
                                           "[Components]\r\n"
                                           "main_form.Caption=Vantrel\r\n"
                                           "main_form.tab_mygames.Caption=My Games\r\n");

    // A later window appends; a text exported again is updated where it stands; a stored display
    // name is kept, with its first letter raised.
    dir.Write("languages/english.lng", "[Language]\r\n"
                                       "name=english (UK)\r\n"
                                       "\r\n"
                                       "[Components]\r\n"
                                       "main_form.Caption=Old\r\n"
                                       "main_form.tab_mygames.Caption=My Games\r\n");
    WindowExport loading("loading_form", catalog.Exclusions());
    loading.AddText("lbl_caption", "Caption", "Loading");
    // A new window's texts are appended after those already in [Components].
    catalog.ExportWindow(loading, "english.lng");
    // Re-exporting main updates its Caption line in place, with no duplicate.
    catalog.ExportWindow(main, "english.lng");
    EXPECT_EQ(ReadLanguage("english.lng"), "[Language]\r\n"
                                           "name=English (UK)\r\n"
                                           "\r\n"
                                           "[Components]\r\n"
                                           "main_form.Caption=Vantrel\r\n"
                                           "main_form.tab_mygames.Caption=My Games\r\n"
                                           "loading_form.lbl_caption.Caption=Loading\r\n");
}

TEST_F(LanguageCatalogTest, ExportedMessagesFollowTheLanguageSection) {
    catalog.SetLanguagesPath("languages");
    catalog.LoadLanguageSetting();
    MessageTable messages;
    messages.Add("STR_WELCOME", "Welcome");
    messages.Add("STR_LOADING_GAMES", "Now loading game %s of %s.");
    // true exports the messages into the current file, which is created with the [Language]
    // section first.
    catalog.LoadMessages(messages, true);
    EXPECT_EQ(ReadLanguage("english.lng"), "[Language]\r\n"
                                           "name=English\r\n"
                                           "\r\n"
                                           "[Messages]\r\n"
                                           "STR_WELCOME=Welcome\r\n"
                                           "STR_LOADING_GAMES=Now loading game %s of %s.\r\n");
}

// Loading replaces only the messages the new file holds with a non-blank text. Names match
// regardless of case, so str_hello sets STR_HELLO, and French's blank STR_HELLO keeps German's
// Hallo.
TEST_F(LanguageCatalogTest, MessagesMissingFromTheNewLanguageKeepThePreviousLanguagesTexts) {
    WriteLanguage("deutsch.lng", "[Messages]\r\n"
                                 "STR_WELCOME=Willkommen\r\n"
                                 "str_hello=Hallo\r\n"
                                 "STR_ENJOY=Viel Spaß!\r\n"
                                 "STR_TITLES=Spiele¦Titel\r\n");
    WriteLanguage("francais.lng", "[Messages]\r\nSTR_WELCOME=Bienvenue\r\nSTR_HELLO=   \r\n");
    catalog.SetLanguagesPath("languages");
    MessageTable messages;
    for (const auto& [name, text] : MessageTable::EnglishDefaults())
        messages.Add(name, text);

    catalog.SetLanguageFile("deutsch.lng");
    catalog.LoadMessages(messages, false);
    EXPECT_EQ(messages.Text("STR_WELCOME"), "Willkommen");
    EXPECT_EQ(messages.Text("STR_HELLO"), "Hallo");
    EXPECT_EQ(messages.Text("STR_TITLES"), "Spiele¦Titel"); // messages are stored uncoded
    EXPECT_EQ(messages.Text("STR_REGISTER"), "Register");

    catalog.SetLanguageFile("francais.lng");
    catalog.LoadMessages(messages, false);
    EXPECT_EQ(messages.Text("STR_WELCOME"), "Bienvenue");
    EXPECT_EQ(messages.Text("STR_HELLO"), "Hallo");
    EXPECT_EQ(messages.Text("STR_ENJOY"), "Viel Spaß!");
    // Loading adds no entries beyond the defaults.
    EXPECT_EQ(messages.Entries().size(), MessageTable::EnglishDefaults().size());
    // Loading without export writes no language file.
    EXPECT_FALSE(std::filesystem::exists(dir / "languages" / "english.lng"));
}

TEST_F(LanguageCatalogTest, ARefusedWriteReportsTheLanguageFile) {
    catalog.SetLanguagesPath("languages");
    std::filesystem::remove_all(dir / "languages");
    // A plain file where the languages folder was, so the export can't create english.lng.
    dir.Write("languages", "a file where the folder was");

    MessageTable messages;
    messages.Add("STR_HELLO", "Hello");
    const auto english = (catalog.LanguagesFolder() / "english.lng").string();
    try {
        catalog.LoadMessages(messages, true);
        FAIL() << "the write was not refused";
    } catch (const std::runtime_error& error) {
        // The message starts with "Unable to write to " followed by the full path of the language
        // file.
        EXPECT_TRUE(std::string(error.what()).starts_with("Unable to write to " + english)) << error.what();
    }
}

} // namespace
} // namespace vantrel
