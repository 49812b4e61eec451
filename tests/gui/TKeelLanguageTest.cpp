/*
 * Drives TKeelLanguage against a TestWindow inside a temporary folder, whose IniFile holds the
 * chosen language file under settings/language. SetUp points the component at a languages
 * subfolder, copies the shipped German file there and adds the test window's German texts to its
 * Components section. Tests translate windows with TranslateForm, ApplyLanguage and
 * SelectLanguage, then compare every reachable text through ShownTexts. Others check the exported
 * english.lng, exclusions, key parsing, letter case, a missing file, a refused write and the
 * published languages path. Keys take the form window.component.property, with Item[n] addressing
 * entries of column and section lists.
 */
#include "gui/localization/TKeelLanguage.h"

#include "TestWindow.h"
#include "core/localization/LanguageFile.h"
#include "support/TempDir.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vantrel {
namespace {

using test::TestWindow;

// The folder of the shipped language files, supplied to the build as VANTREL_LANGUAGES_DIR.
const std::filesystem::path kShippedLanguages = VANTREL_LANGUAGES_DIR;

// Every text of the test window that a language file reaches, read through Qt's own accessors.
struct ShownText {
    // Names the text in failure messages.
    const char* what;
    // Reads the text as the window shows it, through the widget's own accessor.
    std::function<QString(const TestWindow&)> shown;
    // english holds the design-time text and german the text expected after a German translation.
    const char* english;
    const char* german;
};

// Built once, on first use, as a function-local static and shared by every test. Its german column
// matches kGermanComponents except that the file writes ¦ for each leading space and ¶ for a line
// break. Comparing the two therefore checks that translation turns those marks into spaces and a
// newline.
const std::vector<ShownText>& ShownTexts() {
    static const std::vector<ShownText> texts = {
        {"window title", [](const TestWindow& w) { return w.windowTitle(); }, "Vantrel", "Spielekatalog"},
        {"label", [](const TestWindow& w) { return w.lbl_title->text(); }, "Game Title", "Spieltitel"},
        {"label tool tip", [](const TestWindow& w) { return w.lbl_title->toolTip(); }, "The title of the game",
         "Der Titel des Spiels"},
        {"indented label", [](const TestWindow& w) { return w.lbl_indented->text(); }, "  Indented", "  Eingerückt"},
        {"button", [](const TestWindow& w) { return w.btn_save->text(); }, "Save", "Speichern"},
        {"check box", [](const TestWindow& w) { return w.chk_online->text(); }, "Online Play", "Online-Spiel"},
        {"group box", [](const TestWindow& w) { return w.group_details->title(); }, "Details", "Einzelheiten"},
        {"two-line label", [](const TestWindow& w) { return w.lbl_notes->text(); }, "First line\nSecond line",
         "Erste Zeile\nZweite Zeile"},
        {"first tab", [](const TestWindow& w) { return w.tab_main->tabText(0); }, "All Games", "Alle Spiele"},
        {"second tab", [](const TestWindow& w) { return w.tab_main->tabText(1); }, "My Games", "Meine Spiele"},
        {"menu", [](const TestWindow& w) { return w.menu_file->title(); }, "File", "Datei"},
        {"menu action", [](const TestWindow& w) { return w.menu_open->text(); }, "Open", "Öffnen"},
        {"edit tool tip", [](const TestWindow& w) { return w.edit_search->toolTip(); }, "Search the games",
         "Spiele durchsuchen"},
        {"combo box", [](const TestWindow& w) { return w.cbx_sort->currentText(); }, "By Title", "Nach Titel"},
        {"list column 0", [](const TestWindow& w) { return w.listview_allgames->ColumnText(0); }, "Title", "Titel"},
        {"list column 1", [](const TestWindow& w) { return w.listview_allgames->ColumnText(1); }, "Release",
         "Erscheinungsdatum"},
        {"list column 2", [](const TestWindow& w) { return w.listview_allgames->ColumnText(2); }, "Country", "Land"},
        {"header section 0", [](const TestWindow& w) { return w.header_details->SectionText(0); }, "Flags", "Merkmale"},
        {"header section 1", [](const TestWindow& w) { return w.header_details->SectionText(1); }, "Description",
         "Beschreibung"},
    };
    return texts;
}

// The test window's texts in German, as a translator adds them to the shipped German file.
const LanguageFile::Entries kGermanComponents = {
    {"test_form.Caption", "Spielekatalog"},
    {"test_form.lbl_title.Caption", "Spieltitel"},
    {"test_form.lbl_title.Hint", "Der Titel des Spiels"},
    {"test_form.lbl_indented.Caption", "¦¦Eingerückt"},
    {"test_form.btn_save.Caption", "Speichern"},
    {"test_form.chk_online.Caption", "Online-Spiel"},
    {"test_form.group_details.Caption", "Einzelheiten"},
    {"test_form.lbl_notes.Caption", "Erste Zeile¶Zweite Zeile"},
    {"test_form.tab_allgames.Caption", "Alle Spiele"},
    {"test_form.tab_mygames.Caption", "Meine Spiele"},
    {"test_form.menu_file.Caption", "Datei"},
    {"test_form.menu_open.Caption", "Öffnen"},
    {"test_form.edit_search.Hint", "Spiele durchsuchen"},
    {"test_form.cbx_sort.Text", "Nach Titel"},
    {"test_form.listview_allgames.HeaderSections.Item[0].Text", "Titel"},
    {"test_form.listview_allgames.HeaderSections.Item[1].Text", "Erscheinungsdatum"},
    {"test_form.listview_allgames.HeaderSections.Item[2].Text", "Land"},
    {"test_form.header_details.Sections.Item[0].Text", "Merkmale"},
    {"test_form.header_details.Sections.Item[1].Text", "Beschreibung"},
};

class TKeelLanguageTest : public ::testing::Test {
protected:
    // Runs before each test in a fresh temporary folder. The relative path "languages" resolves
    // under the base folder handed to the component, and the copy lands in a folder that holds no
    // deutsch.lng yet.
    void SetUp() override {
        language.set_LanguagesPath(QStringLiteral("languages"));
        std::filesystem::copy_file(kShippedLanguages / "deutsch.lng", dir / "languages" / "deutsch.lng");
        // Adds the German component texts to the copied shipped file, so Deutsch offers
        // translations for every entry of ShownTexts.
        LanguageFile(dir / "languages" / "deutsch.lng").WriteSection("Components", kGermanComponents);
    }

    // Writes a file into the languages folder for tests that need their own keys.
    void WriteLanguage(std::string_view fileName, std::string_view text) const {
        dir.Write("languages/" + std::string(fileName), text);
    }
    // Returns the stored language file name, or "(absent)" as the default when none is stored.
    std::string LanguageSetting() const { return settings.ReadString("settings", "language", "(absent)"); }

    // Checks every entry of ShownTexts against one language and names the entry on failure.
    static void ExpectShown(const TestWindow& window, bool german) {
        for (const ShownText& text : ShownTexts())
            EXPECT_EQ(text.shown(window).toStdString(), german ? text.german : text.english) << text.what;
    }

    // Declared first because settings and language are built from its path, and members are
    // constructed in declaration order.
    test::TempDir dir;
    IniFile settings{dir / "Vantrel.ini"};
    TKeelLanguage language{dir.Path(), settings};
};

// A fresh setup has no language setting and no english.lng, so the window starts in English. The
// messages are seeded with the English defaults so that later LoadMessages calls can replace their
// texts.
TEST_F(TKeelLanguageTest, AWindowSwitchesBetweenEnglishAndGermanAndBack) {
    TestWindow window;
    window.show();
    language.TranslateForm(window, true);
    MessageTable messages;
    for (const auto& [name, text] : MessageTable::EnglishDefaults())
        messages.Add(name, text);
    language.LoadMessages(messages, true);
    ExpectShown(window, false);

    QStringList names;
    language.ListLanguages(names);
    // Both files are listed by their names, Deutsch then English, and index 1 marks English as the
    // current language.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Deutsch"), QStringLiteral("English")}));
    EXPECT_EQ(language.IndexOfCurrentLanguage(names), 1);

    // SelectLanguage stores the file name in the settings and retranslates the open window.
    // LoadMessages with false then replaces the message texts with the German ones.
    language.SelectLanguage(QStringLiteral("Deutsch"));
    language.LoadMessages(messages, false);
    EXPECT_EQ(language.LanguageFile(), QStringLiteral("deutsch.lng"));
    EXPECT_EQ(LanguageSetting(), "deutsch.lng");
    EXPECT_EQ(language.IndexOfCurrentLanguage(names), 0);
    EXPECT_EQ(messages.Text("STR_WELCOME"), "Willkommen");
    ExpectShown(window, true);

    // Switching back to English restores every text, read from the english.lng that the first
    // TranslateForm wrote.
    language.SelectLanguage(QStringLiteral("English"));
    language.LoadMessages(messages, false);
    EXPECT_EQ(LanguageSetting(), "english.lng");
    EXPECT_EQ(messages.Text("STR_WELCOME"), "Welcome");
    ExpectShown(window, false);
}

// The German setting exists before the first translation, yet english.lng is written first from
// the design texts and German is applied after. The expected file shows CRLF line ends, a Language
// section before Components, and the controls in the order the test window builds them, with the
// tab pages and the tab bar's scroll buttons included. The separator action with the text "-" has
// no line.
TEST_F(TKeelLanguageTest, ExportWritesTheDesignTimeTextsInOrderBeforeTranslating) {
    settings.Write("settings", "language", "deutsch.lng");
    TestWindow window;
    language.TranslateForm(window, true);
    ExpectShown(window, true);
    EXPECT_EQ(dir.Read("languages/english.lng"), "[Language]\r\n"
                                                 "name=English\r\n"
                                                 "\r\n"
                                                 "[Components]\r\n"
                                                 "test_form.Caption=Vantrel\r\n"
                                                 "test_form.lbl_title.Caption=Game Title\r\n"
                                                 "test_form.lbl_title.Hint=The title of the game\r\n"
                                                 "test_form.lbl_indented.Caption=¦¦Indented\r\n"
                                                 "test_form.btn_save.Caption=Save\r\n"
                                                 "test_form.chk_online.Caption=Online Play\r\n"
                                                 "test_form.group_details.Caption=Details\r\n"
                                                 "test_form.lbl_notes.Caption=First line¶Second line\r\n"
                                                 "test_form.tab_allgames.Caption=All Games\r\n"
                                                 "test_form.tab_mygames.Caption=My Games\r\n"
                                                 // The tab bar's own scroll buttons, for screen readers.
                                                 "test_form.ScrollLeftButton.AccessibleName=Scroll Left\r\n"
                                                 "test_form.ScrollRightButton.AccessibleName=Scroll Right\r\n"
                                                 "test_form.menu_file.Caption=File\r\n"
                                                 "test_form.menu_open.Caption=Open\r\n"
                                                 "test_form.edit_search.Hint=Search the games\r\n"
                                                 "test_form.cbx_sort.Text=By Title\r\n"
                                                 "test_form.listview_allgames.HeaderSections.Item[0].Text=Title\r\n"
                                                 "test_form.listview_allgames.HeaderSections.Item[1].Text=Release\r\n"
                                                 "test_form.listview_allgames.HeaderSections.Item[2].Text=Country\r\n"
                                                 "test_form.header_details.Sections.Item[0].Text=Flags\r\n"
                                                 "test_form.header_details.Sections.Item[1].Text=Description\r\n");
}

// Four exclusions are set: a full key, a component path in different letter case (BTN_SAVE still
// excludes btn_save.Caption), a single property, and a whole window name. Excluded texts are
// missing from the export and stay English, while their neighbours, such as column 2 and the label
// caption, are translated.
TEST_F(TKeelLanguageTest, ExcludedTextsAreNeitherExportedNorTranslated) {
    language.Exclusions().Add("test_form.listview_allgames.HeaderSections.Item[1].Text");
    language.Exclusions().Add("test_form.BTN_SAVE");
    language.Exclusions().Add("test_form.lbl_title.Hint");
    language.Exclusions().Add("other_form");
    settings.Write("settings", "language", "deutsch.lng");
    TestWindow window;
    language.TranslateForm(window, true);

    const LanguageFile english(dir / "languages" / "english.lng");
    for (const char* key : {"test_form.listview_allgames.HeaderSections.Item[1].Text", "test_form.btn_save.Caption",
                            "test_form.lbl_title.Hint"})
        EXPECT_FALSE(english.Read("Components", key).has_value()) << key;
    EXPECT_EQ(window.listview_allgames->ColumnText(1), QStringLiteral("Release"));
    EXPECT_EQ(window.btn_save->text(), QStringLiteral("Save"));
    EXPECT_EQ(window.lbl_title->toolTip(), QStringLiteral("The title of the game"));
    EXPECT_EQ(window.listview_allgames->ColumnText(2), QStringLiteral("Land"));
    EXPECT_EQ(window.lbl_title->text(), QStringLiteral("Spieltitel"));

    // A whole window: nothing of it exported, nothing translated.
    TestWindow other(QStringLiteral("other_form"));
    // Gives the German file a text for other_form, yet the excluded window keeps "Save" and the
    // export gains no other_form line.
    WriteLanguage("deutsch.lng", "[Components]\r\nother_form.btn_save.Caption=Speichern\r\n");
    language.TranslateForm(other, true);
    EXPECT_EQ(other.btn_save->text(), QStringLiteral("Save"));
    EXPECT_EQ(dir.Read("languages/english.lng").find("other_form"), std::string::npos);
}

// Each malformed or out-of-range key is written alone into broken.lng and applied to a fresh
// window, which must still show only English. The list view has columns 0..2 and the header
// sections 0..1, so 3 and 2 are the first indexes past the end.
TEST_F(TKeelLanguageTest, ItemIndexesThatAreNoNumberOrOutOfRangeAreIgnored) {
    const char* ignored[] = {
        "test_form.listview_allgames.HeaderSections.Item[x].Text",
        "test_form.listview_allgames.HeaderSections.Item[-1].Text",
        "test_form.listview_allgames.HeaderSections.Item[3].Text",
        "test_form.listview_allgames.HeaderSections.Item[].Text",
        "test_form.listview_allgames.HeaderSections.Text",
        "test_form.header_details.Sections.Item[2].Text",
        "test_form.header_details.Sections.Item[one].Text",
        // Item lists belong to their own kinds of control only.
        "test_form.tab_main.HeaderSections.Item[0].Text",
    };
    for (const char* key : ignored) {
        TestWindow window;
        WriteLanguage("broken.lng", "[Components]\r\n" + std::string(key) + "=Changed\r\n");
        language.ApplyLanguage(&window, QStringLiteral("broken.lng"));
        ExpectShown(window, false);
        // tab_main is checked here because the last key names that control, and its first tab is
        // not part of the HeaderSections lists.
        EXPECT_EQ(window.tab_main->tabText(0), QStringLiteral("All Games")) << key;
    }

    // The last valid indexes, 2 and 1, do apply, so the bound includes the last item.
    TestWindow window;
    WriteLanguage("fine.lng", "[Components]\r\n"
                              "test_form.listview_allgames.HeaderSections.Item[2].Text=Land\r\n"
                              "test_form.header_details.Sections.Item[1].Text=Beschreibung\r\n");
    language.ApplyLanguage(&window, QStringLiteral("fine.lng"));
    EXPECT_EQ(window.listview_allgames->ColumnText(2), QStringLiteral("Land"));
    EXPECT_EQ(window.header_details->SectionText(1), QStringLiteral("Beschreibung"));
}

// Component and property names match in any letter case (LBL_TITLE.caption applies), but the
// window name must match exactly (TEST_FORM does not). A plain Qt property such as placeholderText
// is set, while objectName and maxLength stay unchanged. Unknown components and properties are
// skipped.
TEST_F(TKeelLanguageTest, ComponentNamesIgnoreLetterCaseButWindowNamesDoNot) {
    WriteLanguage("mixed.lng", "[Components]\r\n"
                               "test_form.LBL_TITLE.caption=Spieltitel\r\n"
                               "TEST_FORM.btn_save.Caption=Speichern\r\n"
                               "test_form.edit_search.placeholderText=Suchen\r\n"
                               "test_form.edit_search.objectName=renamed\r\n"
                               "test_form.edit_search.maxLength=5\r\n"
                               "test_form.lbl_missing.Caption=Nichts\r\n"
                               "test_form.btn_save.NoSuchProperty=Nichts\r\n"
                               "test_form.lbl_title.Hint=\r\n");
    TestWindow window;
    language.ApplyLanguage(&window, QStringLiteral("mixed.lng"));
    EXPECT_EQ(window.lbl_title->text(), QStringLiteral("Spieltitel"));
    EXPECT_EQ(window.btn_save->text(), QStringLiteral("Save"));
    EXPECT_EQ(window.edit_search->placeholderText(), QStringLiteral("Suchen"));
    EXPECT_EQ(window.edit_search->objectName(), QStringLiteral("edit_search"));
    // 32767 is QLineEdit's default maximum length, so maxLength=5 was not applied.
    EXPECT_EQ(window.edit_search->maxLength(), 32767);
    EXPECT_EQ(window.lbl_title->toolTip(), QString()); // an empty value empties the text
}

// With three windows open, SelectLanguage retranslates both named ones, each with its own keys. It
// leaves the unnamed one in English and uses no text from the closed_form key.
TEST_F(TKeelLanguageTest, ALanguageChangeRetranslatesEveryOpenWindowOnly) {
    TestWindow window;
    TestWindow other(QStringLiteral("other_form"));
    // Built with an empty object name, which no key in the file names.
    TestWindow unnamed(QString{});
    WriteLanguage("deutsch.lng", "[Language]\r\n"
                                 "name=Deutsch\r\n"
                                 "[Components]\r\n"
                                 "test_form.btn_save.Caption=Speichern\r\n"
                                 "other_form.btn_save.Caption=Sichern\r\n"
                                 "closed_form.btn_save.Caption=Nichts\r\n");
    language.SelectLanguage(QStringLiteral("Deutsch"));
    EXPECT_EQ(window.btn_save->text(), QStringLiteral("Speichern"));
    EXPECT_EQ(other.btn_save->text(), QStringLiteral("Sichern"));
    EXPECT_EQ(unnamed.btn_save->text(), QStringLiteral("Save"));
}

// Texts the new language lacks keep the previous language's texts: after switching from Deutsch to
// Partial, only the button changes and the check box stays German.
TEST_F(TKeelLanguageTest, TextsTheNewLanguageLacksKeepThePreviousLanguages) {
    TestWindow window;
    language.SelectLanguage(QStringLiteral("Deutsch"));
    WriteLanguage("partial.lng", "[Language]\r\nname=Partial\r\n[Components]\r\ntest_form.btn_save.Caption=Sauver\r\n");
    language.SelectLanguage(QStringLiteral("Partial"));
    EXPECT_EQ(window.btn_save->text(), QStringLiteral("Sauver"));
    EXPECT_EQ(window.chk_online->text(), QStringLiteral("Online-Spiel"));
}

// The setting names a file that does not exist, so nothing is translated, the setting is kept and
// no english.lng appears. English is still listed and reported as current, and selecting it leaves
// LanguageFile at klingon.lng with the window in English.
TEST_F(TKeelLanguageTest, AMissingLanguageFileTranslatesNothingAndKeepsTheSetting) {
    settings.Write("settings", "language", "klingon.lng");
    TestWindow window;
    language.TranslateForm(window, false);
    ExpectShown(window, false);
    EXPECT_EQ(LanguageSetting(), "klingon.lng");
    EXPECT_FALSE(std::filesystem::exists(dir / "languages" / "english.lng"));

    QStringList names;
    language.ListLanguages(names);
    EXPECT_EQ(language.IndexOfCurrentLanguage(names), 1);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Deutsch"), QStringLiteral("English")}));
    language.SelectLanguage(QStringLiteral("English"));
    EXPECT_EQ(language.LanguageFile(), QStringLiteral("klingon.lng"));
    ExpectShown(window, false);
}

// GetComponentText returns the selected language's text for a key, or the given default when the
// file has no such key.
TEST_F(TKeelLanguageTest, GetComponentTextFindsATabInTheLanguageShown) {
    language.SelectLanguage(QStringLiteral("Deutsch"));
    EXPECT_EQ(language.GetComponentText(QStringLiteral("test_form.tab_mygames.Caption"), QStringLiteral("My Games")),
              QStringLiteral("Meine Spiele"));
    EXPECT_EQ(language.GetComponentText(QStringLiteral("test_form.tab_notes.Caption"), QStringLiteral("My Notes")),
              QStringLiteral("My Notes"));
}

// A plain file takes the place of the languages folder, so creating english.lng fails.
// TranslateForm must then throw std::runtime_error with a message starting "Unable to write to"
// followed by the full path.
TEST_F(TKeelLanguageTest, ARefusedWriteEndsTheTranslationWithTheFileName) {
    std::filesystem::remove_all(dir / "languages");
    dir.Write("languages", "a file where the folder was");
    TestWindow window;
    const std::string english = (dir / "languages" / "english.lng").string();
    try {
        language.TranslateForm(window, true);
        FAIL() << "the write was not refused";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("Unable to write to " + english)) << error.what();
    }
}

// The stored path loses its leading and trailing backslashes ("\\lang\\" becomes "lang"), and
// LanguagesFolder places it under the base folder with a trailing slash.
TEST_F(TKeelLanguageTest, TheLanguagesPathIsAPublishedProperty) {
    EXPECT_TRUE(language.setProperty("_LanguagesPath", QStringLiteral("\\lang\\")));
    EXPECT_EQ(language.property("_LanguagesPath").toString(), QStringLiteral("lang"));
    EXPECT_EQ(language.LanguagesFolder().toStdString(), (dir / "lang/").string());
}

} // namespace
} // namespace vantrel
