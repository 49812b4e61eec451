/*
 * Finds the folder of language files below the program folder, lists those files by display name
 * and keeps the chosen file in the settings. SetLanguagesPath must give a folder first: until then
 * Open yields nothing, so listing, reading and exporting come out empty. The chosen file's
 * Components and Messages sections supply translations, and ExportWindow and LoadMessages write
 * sections back as templates.
 */
#include "core/localization/LanguageCatalog.h"

#include "core/localization/ComponentText.h"
#include "core/support/FileOperations.h"
#include "core/support/TextRules.h"

#include <algorithm>
#include <ranges>
#include <system_error>

namespace vantrel {
namespace {

constexpr std::string_view kSeparators = "\\/";
constexpr std::string_view kEnglishName = "English";

bool IsSeparator(char c) {
    return kSeparators.find(c) != std::string_view::npos;
}

// Only the exact extension counts: "deutsch.LNG" and "notes.lng.bak" are no language files, and
// neither is the hidden file ".lng".
bool IsLanguageFileName(const std::string& name) {
    return std::filesystem::path(name).extension() == ".lng";
}

// The folder of that relative path, its names split at either separator, ending in "/". Empty
// names, from doubled separators, are dropped, so the folder always lies below the base.
std::filesystem::path FolderBelow(const std::filesystem::path& base, std::string_view relative) {
    // Example: base "/p" and "a//b" give "/p/a/b/"; looping until start passes the size takes the
    // last name even without a trailing separator.
    std::filesystem::path folder = base;
    for (size_t start = 0; start <= relative.size();) {
        const size_t end = std::min(relative.find_first_of(kSeparators, start), relative.size());
        if (end > start)
            folder /= relative.substr(start, end - start);
        start = end + 1;
    }
    return folder / "";
}

int IndexIgnoringCase(const std::vector<std::string>& names, std::string_view name) {
    const auto found = std::find_if(names.begin(), names.end(),
                                    [name](const std::string& item) { return EqualsIgnoreCase(item, name); });
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

} // namespace

LanguageCatalog::LanguageCatalog(std::filesystem::path programFolder, IniFile& settings)
    : programFolder_(std::move(programFolder))
    , settings_(settings) {}

void LanguageCatalog::SetLanguagesPath(std::string_view value) {
    // The comparison is with the trimmed path stored last, so "Lang/" after "Lang" is worked out
    // again.
    if (!languagesFolder_.empty() && value == languagesPath_)
        return;
    if (value.empty()) {
        languagesPath_.clear();
        // An empty path means the program folder itself.
        languagesFolder_ = programFolder_ / "";
        return;
    }
    // A path of separators only is ignored and leaves the earlier folder in place, or none on a
    // first call.
    if (std::ranges::all_of(value, IsSeparator))
        return;
    // One separator is trimmed at each end; more are dropped by FolderBelow as empty names.
    if (IsSeparator(value.front()))
        value.remove_prefix(1);
    if (IsSeparator(value.back()))
        value.remove_suffix(1);
    languagesPath_ = value;
    languagesFolder_ = FolderBelow(programFolder_, value);
    // A folder that cannot be made shows as one without language files; writing into it then
    // reports the refused write.
    std::error_code error;
    std::filesystem::create_directories(languagesFolder_, error);
}

std::optional<LanguageFile> LanguageCatalog::Open(std::string_view fileName) const {
    // A name with a slash, "." or ".." is refused, as is every name while no folder is set.
    const bool plainName =
        !fileName.empty() && fileName.find('/') == std::string_view::npos && fileName != "." && fileName != "..";
    if (languagesFolder_.empty() || !plainName)
        return std::nullopt;
    return LanguageFile(languagesFolder_ / fileName);
}

std::vector<std::string> LanguageCatalog::LanguageFiles() const {
    if (languagesFolder_.empty())
        return {};
    std::vector<std::string> names = ListFiles(languagesFolder_);
    std::erase_if(names, [](const std::string& name) { return !IsLanguageFileName(name); });
    return names;
}

void LanguageCatalog::ListLanguages(std::vector<std::string>& names) {
    std::vector<std::string> files = LanguageFiles();
    // Each file name is replaced in place by its display name, so names gets them in the listing's
    // order despite the reverse walk; a file without a stored display name gets one from its file
    // name, written into the file.
    for (std::string& file : std::views::reverse(files)) {
        LanguageFile language(languagesFolder_ / file);
        std::string displayName = language.DisplayName();
        if (displayName.empty()) {
            displayName = LanguageFile::DisplayNameFromFileName(file);
            language.WriteDisplayName(displayName);
        }
        file = std::move(displayName);
    }
    names.insert(names.end(), files.begin(), files.end());
}

int LanguageCatalog::IndexOfCurrentLanguage(std::vector<std::string>& names) const {
    const std::vector<std::string> files = LanguageFiles();
    for (const std::string& file : std::views::reverse(files)) {
        // A file counts only when its name equals languageFile_ exactly, letter case included, and
        // its display name is already in names, compared ignoring case.
        const int index = IndexIgnoringCase(names, LanguageFile(languagesFolder_ / file).DisplayName());
        if (index >= 0 && file == languageFile_)
            return index;
    }
    // Otherwise English is appended when missing, so the index returned is never -1.
    if (IndexIgnoringCase(names, kEnglishName) < 0)
        names.emplace_back(kEnglishName);
    return IndexIgnoringCase(names, kEnglishName);
}

std::optional<std::string> LanguageCatalog::FileWithDisplayName(std::string_view displayName) const {
    const std::vector<std::string> files = LanguageFiles();
    // Walking backwards, the last listed file with this exact display name wins when several share
    // it.
    for (const std::string& file : std::views::reverse(files))
        if (LanguageFile(languagesFolder_ / file).DisplayName() == displayName)
            return file;
    return std::nullopt;
}

void LanguageCatalog::SetLanguageFile(std::string fileName) {
    languageFile_ = std::move(fileName);
    SaveLanguageSetting();
}

void LanguageCatalog::LoadLanguageSetting() {
    languageFile_ = settings_.ReadString(kSettingsSection, kLanguageKey, kEnglishFile);
}

void LanguageCatalog::SaveLanguageSetting() {
    settings_.Write(kSettingsSection, kLanguageKey, languageFile_);
}

bool LanguageCatalog::LanguageFileExists(std::string_view fileName) const {
    const auto file = Open(fileName);
    // Also false for a refused name or while no folder is set.
    return file && file->Exists();
}

std::vector<ComponentEntry> LanguageCatalog::ComponentEntries(std::string_view fileName) const {
    std::vector<ComponentEntry> entries;
    const auto file = Open(fileName);
    if (!file)
        return entries;
    for (const auto& [key, value] : file->ReadSection(LanguageFile::kComponentsSection))
        entries.push_back(ComponentEntry{LanguageKey::Parse(key), DecodeComponentText(value)});
    return entries;
}

std::string LanguageCatalog::GetComponentText(std::string_view key, std::string_view defaultText) const {
    const auto file = Open(languageFile_);
    return file ? file->ReadString(LanguageFile::kComponentsSection, key, defaultText) : std::string(defaultText);
}

void LanguageCatalog::NameTemplate(LanguageFile& file, std::string_view fileName) {
    const std::string stored = file.DisplayName();
    // A blank stored name comes from the file name; the file is written only when capitalizing or
    // deriving changed the name.
    const std::string name = LanguageFile::Capitalized(stored.empty() ? LanguageFile::DisplayNameFromFileName(fileName)
                                                                      : std::string_view(stored));
    if (name != stored)
        file.WriteDisplayName(name);
}

void LanguageCatalog::ExportWindow(const WindowExport& window, std::string_view fileName) {
    auto file = Open(fileName);
    if (!file)
        return;
    NameTemplate(*file, fileName);
    file->WriteSection(LanguageFile::kComponentsSection, window.Entries());
}

void LanguageCatalog::LoadMessages(MessageTable& messages, bool exportMessages) {
    if (exportMessages) {
        // The program's messages go into the English file before the chosen file is read, so when
        // English is chosen the read below sees the texts just written.
        if (auto english = Open(kEnglishFile)) {
            NameTemplate(*english, kEnglishFile);
            english->WriteSection(LanguageFile::kMessagesSection, messages.Entries());
        }
    }
    const auto current = Open(languageFile_);
    if (!current)
        return;
    const LanguageFile::Entries translated = current->ReadSection(LanguageFile::kMessagesSection);
    // The names are copied out first so that Set never runs while the table's entries are being
    // walked.
    std::vector<std::string> names;
    for (const auto& entry : messages.Entries())
        names.push_back(entry.first);
    for (const std::string& name : names) {
        // Keys match ignoring case and the first match wins; a blank translation keeps the
        // program's text.
        const auto found = std::find_if(translated.begin(), translated.end(),
                                        [&name](const auto& entry) { return EqualsIgnoreCase(entry.first, name); });
        if (found != translated.end() && !IsBlankText(found->second))
            messages.Set(name, found->second);
    }
}

} // namespace vantrel
