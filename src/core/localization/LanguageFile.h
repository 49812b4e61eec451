#pragma once

#include "core/settings/IniFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

// One language file (".lng"): an INI file with the sections "Language" (the display name),
// "Components" (the texts of the windows' controls) and "Messages" (the run-time texts). The
// program writes UTF-8. A file that is not valid UTF-8 comes from an older system and is read as
// Windows-1252; before its first write it is converted to UTF-8 as a whole, so a file never mixes
// the two encodings.
class LanguageFile {
public:
    static constexpr std::string_view kLanguageSection = "Language";
    static constexpr std::string_view kNameKey = "name";
    static constexpr std::string_view kComponentsSection = "Components";
    static constexpr std::string_view kMessagesSection = "Messages";

    using Entries = std::vector<std::pair<std::string, std::string>>;

    explicit LanguageFile(std::filesystem::path path);

    const std::filesystem::path& Path() const { return ini_.Path(); }
    bool Exists() const { return ini_.FileExists(); }

    // The first key of that name (letter case ignored) in the first section of that name, trimmed.
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // The keys and trimmed values of a section, in file order; empty when it is missing.
    Entries ReadSection(std::string_view section) const;

    // Writes throw std::runtime_error("Unable to write to <path> ...") when the file system refuses
    // them. A missing file is created.
    void Write(std::string_view section, std::string_view key, std::string_view value);
    void WriteSection(std::string_view section, const Entries& values);

    // The display name stored in "Language"/"name"; empty when there is none.
    std::string DisplayName() const { return ReadString(kLanguageSection, kNameKey, ""); }
    void WriteDisplayName(std::string_view name) { Write(kLanguageSection, kNameKey, name); }

    // A display name made from a file name: the name before its first ".", first letter in upper
    // case ("german.lng" gives "German").
    static std::string DisplayNameFromFileName(std::string_view fileName);
    // The text with its first letter in upper case.
    static std::string Capitalized(std::string_view text);

private:
    bool IsWindows1252() const;
    void ConvertToUtf8();

    IniFile ini_;
};

} // namespace vantrel
