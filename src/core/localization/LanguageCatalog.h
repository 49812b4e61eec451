#pragma once

#include "core/localization/LanguageExclusions.h"
#include "core/localization/LanguageFile.h"
#include "core/localization/LanguageKey.h"
#include "core/localization/WindowExport.h"
#include "core/settings/IniFile.h"
#include "core/settings/MessageTable.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The languages the program can be shown in and the one in use: the languages folder with its
// language files and their display names, the language setting, the exclusions, the run-time
// messages and the English template written in developer mode. This is everything of the language
// component that needs no window; TKeelLanguage adds the windows.
//
// No file is touched before the languages folder is set: until then there are no language files,
// reads give their defaults and exports write nothing.
class LanguageCatalog {
public:
    static constexpr std::string_view kEnglishFile = "english.lng";
    static constexpr std::string_view kSettingsSection = "settings";
    static constexpr std::string_view kLanguageKey = "language";

    // The language choice is kept in the program's settings file.
    LanguageCatalog(std::filesystem::path programFolder, IniFile& settings);

    // The languages folder relative to the program folder, without a leading or trailing
    // separator; empty means the program folder itself.
    const std::string& LanguagesPath() const { return languagesPath_; }
    // Takes one leading and one trailing separator ("\" or "/") off the value; a value of
    // separators only changes nothing. A missing folder is created with its parents.
    void SetLanguagesPath(std::string_view value);
    // The absolute languages folder, ending in "/"; empty until the path is set.
    const std::filesystem::path& LanguagesFolder() const { return languagesFolder_; }

    // The file name, without folder, of the language file in use; empty until it is first read
    // from the settings.
    const std::string& CurrentLanguageFile() const { return languageFile_; }
    LanguageExclusions& Exclusions() { return exclusions_; }
    const LanguageExclusions& Exclusions() const { return exclusions_; }

    // The names of the plain files of the languages folder with the extension ".lng" (letter case
    // counts), sorted without regard to letter case.
    std::vector<std::string> LanguageFiles() const;
    // Appends the display names of the language files, in file-name order. A file without one
    // gets one made from its file name, written into the file.
    void ListLanguages(std::vector<std::string>& names);
    // The position in names of the display name of the language file in use; when names lacks it,
    // the position of "English", which is appended when names lacks that too.
    int IndexOfCurrentLanguage(std::vector<std::string>& names) const;
    // The language file with exactly this display name; of several, the one whose name sorts last.
    std::optional<std::string> FileWithDisplayName(std::string_view displayName) const;

    // Makes the file the language in use and remembers it in the settings.
    void SetLanguageFile(std::string fileName);
    // The language in use becomes the one of the settings, "english.lng" when none is stored.
    void LoadLanguageSetting();
    void SaveLanguageSetting();

    // Whether the languages folder holds a language file of that name. A name with a folder in it
    // never does: language files are read from the languages folder only.
    bool LanguageFileExists(std::string_view fileName) const;
    // The entries of section "Components" of a language file in file order, values decoded.
    std::vector<ComponentEntry> ComponentEntries(std::string_view fileName) const;
    // The stored value of a "Components" key of the language in use, undecoded; the default when
    // the key is absent.
    std::string GetComponentText(std::string_view key, std::string_view defaultText) const;

    // Writes a window's entries into the template file (always "english.lng"), after making sure
    // it carries its display name.
    void ExportWindow(const WindowExport& window, std::string_view fileName);
    // With exportMessages, first writes the messages into section "Messages" of the English
    // template. Then every message that the language in use holds, not blank, takes its text from
    // there; the others keep theirs, which may be the previous language's.
    void LoadMessages(MessageTable& messages, bool exportMessages);

private:
    std::optional<LanguageFile> Open(std::string_view fileName) const;
    // The template's display name: the stored one or the file's stem, first letter upper case.
    static void NameTemplate(LanguageFile& file, std::string_view fileName);

    std::filesystem::path programFolder_;
    IniFile& settings_;
    std::string languagesPath_;
    std::filesystem::path languagesFolder_;
    std::string languageFile_;
    LanguageExclusions exclusions_;
};

} // namespace vantrel
