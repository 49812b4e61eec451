/*
 * Checks the language files shipped with the program. The German file must hold exactly the
 * component and message keys of the English template, compared regardless of case. Each German
 * message must be non-blank, differ from the English text and keep the same number of %s
 * placeholders, and both files must be valid UTF-8. A catalog over copies of the two files must
 * switch the messages to German and back to English.
 */
#include "core/localization/ComponentText.h"
#include "core/localization/LanguageCatalog.h"
#include "core/localization/TextEncoding.h"
#include "core/support/FileIo.h"
#include "core/support/TextRules.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace vantrel {
namespace {

// The language files the program ships: "english.lng", the template the export writes, and
// "deutsch.lng", written by hand, which must translate every text of the template.
const std::filesystem::path kLanguages = VANTREL_LANGUAGES_DIR;

// The keys of a section by their lower-case form, which is how they match, each with its spelling.
std::map<std::string, std::string> KeysOf(const LanguageFile& file, std::string_view section) {
    // try_emplace keeps the first spelling when two keys differ only in case.
    std::map<std::string, std::string> keys;
    for (const auto& entry : file.ReadSection(section))
        keys.try_emplace(ToLowerAscii(entry.first), entry.first);
    return keys;
}

// Lists each key of left whose lower-case form right lacks, one per indented line; an empty string
// means none, so a failed check prints the missing keys.
std::string Difference(const std::map<std::string, std::string>& left,
                       const std::map<std::string, std::string>& right) {
    std::string listed;
    for (const auto& [match, key] : left)
        if (!right.contains(match))
            listed += "\n  " + key;
    return listed;
}

size_t PlaceholderCount(std::string_view text) {
    size_t count = 0;
    // Each search resumes after the pair just found, so "%s of %s" counts 2.
    for (size_t at = text.find("%s"); at != std::string_view::npos; at = text.find("%s", at + 2))
        ++count;
    return count;
}

TEST(LanguageAssetsTest, GermanTranslatesEveryTextOfTheEnglishTemplate) {
    const LanguageFile english(kLanguages / "english.lng");
    const LanguageFile german(kLanguages / "deutsch.lng");
    ASSERT_TRUE(english.Exists());
    ASSERT_TRUE(german.Exists());
    for (const auto section : {LanguageFile::kComponentsSection, LanguageFile::kMessagesSection}) {
        const auto englishKeys = KeysOf(english, section);
        const auto germanKeys = KeysOf(german, section);
        EXPECT_EQ(Difference(englishKeys, germanKeys), "") << "deutsch.lng lacks these keys of [" << section << "]";
        EXPECT_EQ(Difference(germanKeys, englishKeys), "")
            << "deutsch.lng holds keys of [" << section << "] that the template no longer has";
    }
    EXPECT_EQ(german.DisplayName(), "Deutsch");
}

TEST(LanguageAssetsTest, GermanMessagesKeepTheirPlaceholders) {
    const LanguageFile german(kLanguages / "deutsch.lng");
    MessageTable messages;
    // Filled from the German file alone, so a message German copied unchanged from English shows
    // up as equal to the English text.
    for (const auto& [name, text] : german.ReadSection(LanguageFile::kMessagesSection))
        messages.Add(name, text);
    for (const auto& [name, englishText] : MessageTable::EnglishDefaults()) {
        const std::string germanText = messages.Text(name);
        EXPECT_FALSE(IsBlankText(germanText)) << name;
        EXPECT_NE(germanText, englishText) << name << " is not translated";
        // FormatMessage fills placeholders in order, so a lost or extra %s would shift or drop an
        // argument.
        EXPECT_EQ(PlaceholderCount(germanText), PlaceholderCount(englishText)) << name;
    }
}

TEST(LanguageAssetsTest, TheShippedFilesAreUtf8) {
    for (const char* name : {"english.lng", "deutsch.lng"}) {
        const auto bytes = ReadWholeFile(kLanguages / name);
        ASSERT_TRUE(bytes.has_value()) << name;
        EXPECT_TRUE(IsValidUtf8(*bytes)) << name;
    }
}

TEST(LanguageAssetsTest, TheMessagesSwitchBetweenEnglishAndGermanAndBack) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "languages");
    // Copies, because the catalog may write into language files, such as display names it derives,
    // and the shipped ones must stay untouched.
    for (const char* name : {"english.lng", "deutsch.lng"})
        std::filesystem::copy_file(kLanguages / name, dir / "languages" / name);
    IniFile settings(dir / "Vantrel.ini");
    LanguageCatalog catalog(dir.Path(), settings);
    catalog.SetLanguagesPath("languages");
    // With no stored setting the current file is english.lng.
    catalog.LoadLanguageSetting();
    MessageTable messages;
    for (const auto& [name, text] : MessageTable::EnglishDefaults())
        messages.Add(name, text);
    // false only loads the messages; true would also export them into the current file.
    catalog.LoadMessages(messages, false);

    std::vector<std::string> names;
    catalog.ListLanguages(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Deutsch", "English"}));
    // Names are sorted, and English is at index 1 because the current file is english.lng.
    EXPECT_EQ(catalog.IndexOfCurrentLanguage(names), 1);

    catalog.SetLanguageFile(*catalog.FileWithDisplayName("Deutsch"));
    catalog.LoadMessages(messages, false);
    EXPECT_EQ(messages.Text("STR_WELCOME"), "Willkommen");
    // FormatMessage fills the two placeholders in order: 3, then 15.
    EXPECT_EQ(FormatMessage(messages.Text("STR_LOADING_GAMES"), {"3", "15"}), "Lade Spiel 3 von 15.");

    catalog.SetLanguageFile(*catalog.FileWithDisplayName("English"));
    catalog.LoadMessages(messages, false);
    // Switching back restores every English default, so the English file must cover them all.
    for (const auto& [name, text] : MessageTable::EnglishDefaults())
        EXPECT_EQ(messages.Text(name), text) << name;
}

} // namespace
} // namespace vantrel
